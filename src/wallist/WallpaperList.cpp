/*
 * Holds the wallpaper list and current index for one thread, with m_index kept beside the entries
 * to speed up Contains, and an optional ListObserver told after each change. Entries arrive in
 * parts from the loader (TakePart), whole from a registration (Rebuild), or singly (AddToList,
 * PutRenamed). Bulk edits end in one Reset carrying an index map. SaveList writes the whole
 * vector, and it writes nothing while the file is marked unreadable.
 */
#include "wallist/WallpaperList.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "base/Collation.h"
#include "base/TextFile.h"
#include "wallist/BulkListEdits.h"
#include "wallist/ListFile.h"
#include "wallist/ListIndex.h"
#include "wallist/ShuffleOrder.h"

namespace wallist {

WallpaperList::WallpaperList(std::string listFile, base::Random& random)
    : m_listFile(std::move(listFile)), m_random(random) {}

void WallpaperList::SetObserver(ListObserver* observer) {
    m_thread.Check();
    m_observer = observer;
}

int WallpaperList::Count() const {
    m_thread.Check();
    return static_cast<int>(m_entries.size());
}

bool WallpaperList::NamesEntry(int index) const { return index >= 0 && index < Count(); }

bool WallpaperList::Contains(const std::string& path) const {
    m_thread.Check();
    // A false from MayHold ends the check without a search; otherwise the vector is scanned.
    // Because of this, every change to m_entries also updates m_index.
    return m_index.MayHold(path) && std::find(m_entries.begin(), m_entries.end(), path) != m_entries.end();
}

const std::string& WallpaperList::Entry(int index) const {
    m_thread.Check();
    return m_entries.at(static_cast<size_t>(index));
}

const std::vector<std::string>& WallpaperList::Entries() const {
    m_thread.Check();
    return m_entries;
}

int WallpaperList::Current() const {
    m_thread.Check();
    return m_nCurrent;
}

void WallpaperList::SetCurrent(int index) {
    m_thread.Check();
    // Any value is accepted; NextIndex, PreviousIndex and RandomPosition all handle indices
    // outside the list.
    m_nCurrent = index;
}

void WallpaperList::TakePart(ListPart part) {
    m_thread.Check();
    // Only Rebuild clears this flag.
    if (part.unreadable) m_bListUnreadable = true;
    if (part.first) {
        Replace(std::move(part.entries));
        TellReset(nullptr);
        return;
    }
    if (part.entries.empty()) return;
    const int first = Count();
    m_entries.insert(m_entries.end(), std::make_move_iterator(part.entries.begin()),
                     std::make_move_iterator(part.entries.end()));
    m_index.AddFrom(m_entries, static_cast<size_t>(first));
    // part.entries keeps its size after its strings are moved out, so the count reported is right.
    if (m_observer != nullptr) m_observer->Inserted(first, static_cast<int>(part.entries.size()));
}

bool WallpaperList::Unreadable() const {
    m_thread.Check();
    return m_bListUnreadable;
}

// The user chose to build the list anew, so a file that could not be read may now be written.
void WallpaperList::Rebuild(std::vector<std::string> entries) {
    m_thread.Check();
    Replace(std::move(entries));
    m_nCurrent = 0;
    m_bListUnreadable = false;
    TellReset(nullptr);
}

// An index at or past the end (entries went since) appends without drawing; a negative one
// counts from the top.
int WallpaperList::RandomPosition(int count) {
    const int first = m_nCurrent < 0 ? 0 : m_nCurrent;
    if (first >= count) return count;
    // With current 3 and count 10, a draw of 25 gives 3 + 25 % 7 = 7. Draws land in 3..9, never at
    // the end itself.
    return first + m_random.Next() % (count - first);
}

// The place sorted insertion finds by halving the range, as a sorted list box does: in a list
// that is not in order (shuffled, or with entries put at random places) it is only as good as
// the entries it compares with.
int WallpaperList::SortedPosition(const std::string& path) const {
    const base::Collator& collator = base::Collator::Shared();
    int low = 0;
    int high = Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // Using <= 0 steps past equal entries, so a new entry goes after its equals. Adding "b" to
        // a, b, b, c: middle 2 gives low 3, then "c" gives high 3, and "b" is inserted at 3.
        if (collator.Compare(m_entries[static_cast<size_t>(middle)], path) <= 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

AddResult WallpaperList::AddToList(const std::string& path, int addlistStyle) {
    m_thread.Check();
    // The style is checked before the duplicate test, so a bad style is reported even for a path
    // already listed.
    if (addlistStyle != 0 && addlistStyle != 1) return AddResult::StyleError;
    if (Contains(path)) return AddResult::AlreadyListed;
    Insert(addlistStyle == 0 ? SortedPosition(path) : RandomPosition(Count()), path);
    return AddResult::Added;
}

std::optional<int> WallpaperList::RemoveEntry(const std::string& path) {
    m_thread.Check();
    for (size_t index = 0; index < m_entries.size(); ++index) {
        if (m_entries[index] != path) continue;
        m_index.Remove(path);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
        if (m_observer != nullptr) m_observer->Removed(static_cast<int>(index));
        return static_cast<int>(index);
    }
    return std::nullopt;
}

void WallpaperList::PutRenamed(int index, const std::string& path) {
    m_thread.Check();
    // A path already listed is not added again. Insert does not check `index`, so it must be in
    // 0..Count().
    if (Contains(path)) return;
    Insert(index, path);
}

void WallpaperList::Insert(int index, std::string path) {
    // m_index takes the path before it is moved into the vector.
    m_index.Add(path);
    m_entries.insert(m_entries.begin() + index, std::move(path));
    if (m_observer != nullptr) m_observer->Inserted(index, 1);
}

void WallpaperList::RemoveEach(const std::vector<std::string>& paths) {
    m_thread.Check();
    const std::vector<int> removed = RemoveFirstEqual(m_entries, paths);
    if (removed.empty()) return;
    m_index.Reset(m_entries);
    // The map refers to the local `removed`, so it is valid only during the Reset call.
    const IndexMap moved = [&removed](int index) { return IndexAfterRemoval(removed, index); };
    TellReset(&moved);
}

void WallpaperList::AddEachAtRandom(const std::vector<std::string>& paths) {
    m_thread.Check();
    std::vector<std::pair<int, std::string>> insertions;
    std::unordered_set<std::string_view> added;
    int count = Count();
    for (const std::string& path : paths) {
        // As one by one: a path listed before, or earlier in this run, is not added and draws
        // nothing.
        if (Contains(path) || !added.insert(path).second) continue;
        // `count` grows with each accepted path, so each draw sees the list as the earlier
        // insertions leave it. With current 2 and count 5, the first draw lands in 2..4 and the
        // second in 2..5.
        insertions.emplace_back(RandomPosition(count++), path);
    }
    const std::vector<int> inserted = InsertInTurn(m_entries, std::move(insertions));
    if (inserted.empty()) return;
    m_index.Reset(m_entries);
    const IndexMap moved = [&inserted](int index) { return IndexAfterInsertion(inserted, index); };
    TellReset(&moved);
}

void WallpaperList::Replace(std::vector<std::string> entries) {
    m_entries = std::move(entries);
    m_index.Reset(m_entries);
}

void WallpaperList::TellReset(const IndexMap* moved) {
    if (m_observer != nullptr) m_observer->Reset(moved);
}

std::optional<ListFileProblem> WallpaperList::ShuffleList() {
    m_thread.Check();
    m_random.SeedWithTime();
    const std::vector<int> order = ShuffleOrder(Count(), [this] { return m_random.Next(); });
    std::vector<std::string> shuffled;
    shuffled.reserve(m_entries.size());
    // m_nCurrent is unchanged, so afterward it names whichever entry lands there.
    for (int index : order) shuffled.push_back(std::move(m_entries[static_cast<size_t>(index)]));
    m_entries = std::move(shuffled);
    TellReset(nullptr);
    return SaveList();
}

// Sorted insertion into an empty list puts equal entries in file order, which is exactly what
// a stable sort gives, without the quadratic cost of inserting one by one.
std::optional<ListFileProblem> WallpaperList::SortList() {
    m_thread.Check();
    // The result holds what the file names and still exists, not what m_entries held. An
    // unreadable file leaves the list untouched.
    std::optional<std::vector<std::string>> entries = ReadExistingEntries(m_listFile);
    if (!entries) return ListFileProblem{ListFileProblem::Kind::Unreadable, ""};
    base::SortInCollationOrder(*entries);
    Replace(std::move(*entries));
    TellReset(nullptr);
    return SaveList();
}

NextMove WallpaperList::MoveToNext(bool reshuffle) {
    m_thread.Check();
    NextMove move;
    const NextStep step = NextIndex(m_nCurrent, Count());
    move.wrapped = step.wrapped;
    // A save problem from the reshuffle is returned in move.saving and does not stop the move to
    // index 0.
    if (step.wrapped && reshuffle) move.saving = ShuffleList();
    m_nCurrent = step.index;
    return move;
}

void WallpaperList::MoveToPrevious() {
    m_thread.Check();
    m_nCurrent = PreviousIndex(m_nCurrent);
}

std::optional<ListFileProblem> WallpaperList::SaveList() const {
    m_thread.Check();
    // While the file is unreadable, nothing is written and no problem is reported, so that file
    // stays as it was.
    if (m_bListUnreadable) return std::nullopt;
    base::Status written = base::WriteLinesCrLf(m_listFile, m_entries);
    if (!written) return ListFileProblem{ListFileProblem::Kind::Unwritable, written.GetError().message};
    return std::nullopt;
}

std::optional<std::vector<std::string>> WallpaperList::ReadListFile() const {
    // Unlike the readers in ListFile, this returns the lines with no existence check.
    base::Result<std::vector<std::string>> lines = base::ReadLines(m_listFile);
    if (!lines) return std::nullopt;
    return std::move(lines.Value());
}

}  // namespace wallist
