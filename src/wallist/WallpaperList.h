#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Random.h"
#include "base/ThreadChecker.h"
#include "wallist/EntryIndex.h"
#include "wallist/ListObserver.h"

namespace wallist {

// A part of the list file's entries, as the loader hands them over in order. The first part
// empties the list before its entries go in; when the list file could not be read, the first
// part is the only one, has no entries and says so.
struct ListPart {
    bool first = false;
    bool unreadable = false;
    std::vector<std::string> entries;
};

// What went wrong with the list file, for the user.
struct ListFileProblem {
    enum class Kind { Unreadable, Unwritable };
    Kind kind = Kind::Unreadable;
    std::string reason;  // empty when there is nothing to add to the path
};

// Where AddToList put a path.
enum class AddResult {
    Added,
    // The list holds the path already: a path is never listed a second time.
    AlreadyListed,
    // AddlistStyle is neither 0 nor 1 (only a hand-edited settings file holds such a value):
    // the path is not added, and the user is told.
    StyleError,
};

// Where a move to the next entry went.
struct NextMove {
    bool wrapped = false;                   // past the end, back to entry 0
    std::optional<ListFileProblem> saving;  // the reshuffled list could not be saved
};

// The wallpaper list: the entries (full paths, in list order), the current index m_nCurrent,
// and the list file walllist.txt beside the executable. It owns the rules that change it:
// where a new entry goes (AddlistStyle: its sorted place, or a random place from the current
// entry to the end), that a path already listed is not added again, shuffling and sorting,
// moving to the next and previous entry with the wrap and the reshuffle, removing and renaming
// an entry by its exact text, and the file, which is read in parts by the loader (ListLoader)
// and saved atomically. A list file that names a path twice keeps both entries; nothing the
// program adds makes a second. It knows nothing of windows: it tells its observer what
// changed, and the main window's list box mirrors it.
//
// The current index is not kept inside the list: entries may go without moving it, so it may
// name no entry; the operations that use it say what they do then.
//
// Owned by the UI thread: every operation is checked to run there (see base/ThreadChecker.h).
// Workers never touch it; they hand what they found to the UI thread as values.
class WallpaperList {
public:
    // `listFile` is walllist.txt; `random` is the program's generator, which ShuffleList seeds.
    WallpaperList(std::string listFile, base::Random& random);
    WallpaperList(const WallpaperList&) = delete;
    WallpaperList& operator=(const WallpaperList&) = delete;

    // The one observer, or none.
    void SetObserver(ListObserver* observer);
    const std::string& FilePath() const { return m_listFile; }

    int Count() const;
    bool NamesEntry(int index) const;
    bool Contains(const std::string& path) const;
    const std::string& Entry(int index) const;
    const std::vector<std::string>& Entries() const;

    int Current() const;
    void SetCurrent(int index);

    // Loading: the loader's parts, in order. While the file could not be read nothing writes
    // it, so what the user had is not lost, until Rebuild makes the list anew.
    void TakePart(ListPart part);
    bool Unreadable() const;

    // The list built anew from a folder: these entries in their order, the current index 0.
    void Rebuild(std::vector<std::string> entries);

    // One new path where AddlistStyle puts it: 0 its sorted place, 1 a random place from the
    // current entry to the end. A path the list holds is not added again.
    AddResult AddToList(const std::string& path, int addlistStyle);
    // Removes the first entry whose text is `path` byte for byte; the index it had, or none.
    std::optional<int> RemoveEntry(const std::string& path);
    // A renamed file's new name takes the place `index` (0 to Count()) its old name's entry
    // had. A name the list holds already (a file renamed over a listed one) stays where it is,
    // and the old name's entry is simply gone.
    void PutRenamed(int index, const std::string& path);
    // Many changes of one kind in one pass, each as RemoveEntry or AddToList with style 1 gives
    // it in turn (drawing the same random numbers in the same order).
    void RemoveEach(const std::vector<std::string>& paths);
    void AddEachAtRandom(const std::vector<std::string>& paths);

    // The entries in a random order (the generator seeded with the time), then saved. The
    // current index stays, so it names another entry.
    std::optional<ListFileProblem> ShuffleList();
    // The list file's entries whose files exist, sorted, then saved. Sorts what the file holds,
    // not what the list holds; the current index stays.
    std::optional<ListFileProblem> SortList();

    // The entry after the current one; past the end back to entry 0, reshuffled first when
    // asked. From an index below the list, the first entry.
    NextMove MoveToNext(bool reshuffle);
    // The entry before the current one, never below 0 (no wrap to the end).
    void MoveToPrevious();

    // Writes every entry, in order, one a line ending in CR LF. Writes nothing while the file
    // could not be read at start (see TakePart).
    std::optional<ListFileProblem> SaveList() const;
    // The list file's lines as they are, for the renewal, whose old list they are.
    std::optional<std::vector<std::string>> ReadListFile() const;

private:
    // Where AddlistStyle 1 puts a new entry in a list of `count` entries.
    int RandomPosition(int count);
    int SortedPosition(const std::string& path) const;
    void Insert(int index, std::string path);
    void TellReset(const IndexMap* moved);
    void Replace(std::vector<std::string> entries);

    std::string m_listFile;
    base::Random& m_random;
    ListObserver* m_observer = nullptr;
    std::vector<std::string> m_entries;
    EntryIndex m_index;  // of m_entries
    int m_nCurrent = 0;
    bool m_bListUnreadable = false;
    base::ThreadChecker m_thread;
};

}  // namespace wallist
