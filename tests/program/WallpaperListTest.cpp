// The wallpaper list's rules on the list alone, without a window: where entries go, how they
// are removed, moving through the list, reordering it, and its file.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <sys/stat.h>

#include "TempDir.h"
#include "base/Random.h"
#include "wallist/WallpaperList.h"

namespace {

using testing_support::TempDir;
using wallist::WallpaperList;

// Records what the list told it, one line a call.
struct Recorder final : wallist::ListObserver {
    std::vector<std::string> calls;
    int followedFrom = -1;  // an index Reset is asked to map
    void Inserted(int index, int count) override {
        calls.push_back("inserted " + std::to_string(index) + " " + std::to_string(count));
    }
    void Removed(int index) override { calls.push_back("removed " + std::to_string(index)); }
    void Reset(const wallist::IndexMap* moved) override {
        calls.push_back(moved != nullptr ? "reset, " + std::to_string(followedFrom) + " now at " +
                                               std::to_string((*moved)(followedFrom))
                                         : "reset");
    }
};

// A list of the given entries in a temporary folder, its generator seeded as the test says.
struct Fixture {
    TempDir dir;
    base::Random random;
    WallpaperList list{dir.File("walllist.txt"), random};
    Recorder told;
    explicit Fixture(std::vector<std::string> entries = {}) {
        list.TakePart({.first = true, .unreadable = false, .entries = std::move(entries)});
        list.SetObserver(&told);
    }
};

using Entries = std::vector<std::string>;

// AddToList: where a new entry goes, by AddlistStyle and the current index.
TEST(WallpaperList, AddToListPlacesEntriesByStyle) {
    struct Case {
        int style;
        int current;
        Entries expected;  // "new" marks the added entry
        wallist::AddResult result;
    };
    // The list holds b, d, f; with style 1 the position is current + r mod (count - current),
    // r being the generator's first value after Seed(1): 41.
    const Case cases[] = {
        {0, 0, {"b", "c", "d", "f"}, wallist::AddResult::Added},
        {1, 0, {"b", "d", "new", "f"}, wallist::AddResult::Added},   // 0 + 41 % 3 = 2
        {1, 1, {"b", "d", "new", "f"}, wallist::AddResult::Added},   // 1 + 41 % 2 = 2
        {1, 2, {"b", "d", "new", "f"}, wallist::AddResult::Added},   // 2 + 41 % 1 = 2: exactly at the current index
        {1, 3, {"b", "d", "f", "new"}, wallist::AddResult::Added},   // equal to the count: appended
        {1, 7, {"b", "d", "f", "new"}, wallist::AddResult::Added},   // past the end: appended
        {1, -4, {"b", "d", "new", "f"}, wallist::AddResult::Added},  // below the list: from the top
        {2, 0, {"b", "d", "f"}, wallist::AddResult::StyleError},
    };
    for (const Case& c : cases) {
        Fixture f({"b", "d", "f"});
        f.list.SetCurrent(c.current);
        f.random.Seed(1);
        EXPECT_EQ(f.list.AddToList(c.style == 0 ? "c" : "new", c.style), c.result);
        EXPECT_EQ(f.list.Entries(), c.expected) << "style " << c.style << " current " << c.current;
        EXPECT_EQ(f.list.Current(), c.current) << "adding never moves the current index";
    }
}

// Nothing the program adds lists a path a second time: not a new file, not a renamed one, not
// one of many in one pass. A list file that names a path twice keeps both entries.
TEST(WallpaperList, APathIsNeverAddedASecondTime) {
    Fixture f({"/w/a.jpg", "/w/b.jpg", "/w/a.jpg"});
    for (int style : {0, 1}) {
        f.random.Seed(1);
        EXPECT_EQ(f.list.AddToList("/w/b.jpg", style), wallist::AddResult::AlreadyListed) << style;
        EXPECT_EQ(f.random.Next(), 41) << "nothing was drawn for it";
    }
    f.list.PutRenamed(0, "/w/b.jpg");  // renamed over a listed file: that one stays
    f.random.Seed(1);
    f.list.AddEachAtRandom({"/w/a.jpg", "/w/c.jpg", "/w/c.jpg"});
    Entries entries = f.list.Entries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "/w/c.jpg"), 1);
    std::erase(entries, "/w/c.jpg");
    EXPECT_EQ(entries, (Entries{"/w/a.jpg", "/w/b.jpg", "/w/a.jpg"}));
    f.list.RemoveEntry("/w/b.jpg");
    EXPECT_EQ(f.list.AddToList("/w/b.jpg", 0), wallist::AddResult::Added) << "once gone, it may come back";
    EXPECT_TRUE(f.list.Contains("/w/b.jpg"));
    EXPECT_FALSE(f.list.Contains("/w/B.jpg"));
}

// Only an entry with exactly the name goes, the first of them; a name that begins another, or
// differs in case, is another file.
TEST(WallpaperList, RemovalFindsTheFirstEntryOfExactlyThatName) {
    struct Case {
        Entries entries;
        const char* removed;
        std::optional<int> index;
        Entries after;
    };
    const Case cases[] = {
        {{"/w/a.jpg.png", "/w/a.jpg", "/w/a.jpg"}, "/w/a.jpg", 1, {"/w/a.jpg.png", "/w/a.jpg"}},
        {{"/w/a.jpg"}, "/w/A.jpg", std::nullopt, {"/w/a.jpg"}},
        {{}, "/w/a.jpg", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        Fixture f(c.entries);
        EXPECT_EQ(f.list.RemoveEntry(c.removed), c.index) << c.removed;
        EXPECT_EQ(f.list.Entries(), c.after) << c.removed;
    }
}

// The view is told each change, and after a change of many entries where each one it had went.
TEST(WallpaperList, TellsItsObserverWhatChanged) {
    Fixture f({"/w/a.jpg", "/w/b.jpg", "/w/c.jpg"});
    f.list.PutRenamed(3, "/w/z.jpg");
    f.list.RemoveEntry("/w/c.jpg");
    f.list.AddToList("/w/d.jpg", 0);  // a, b, d, z
    f.told.followedFrom = 2;          // d.jpg
    f.list.RemoveEach({"/w/a.jpg", "/w/z.jpg"});
    f.told.followedFrom = 1;  // d.jpg again
    f.random.Seed(1);
    f.list.AddEachAtRandom({"/w/e.jpg"});  // at 0 + 41 % 2
    f.list.TakePart({.first = false, .unreadable = false, .entries = {"/w/f.jpg", "/w/g.jpg"}});
    EXPECT_EQ(f.told.calls, (Entries{"inserted 3 1", "removed 2", "inserted 2 1", "reset, 2 now at 1",
                                     "reset, 1 now at 2", "inserted 3 2"}));
    EXPECT_EQ(f.list.Entries(), (Entries{"/w/b.jpg", "/w/e.jpg", "/w/d.jpg", "/w/f.jpg", "/w/g.jpg"}));
}

// Many removals, or many additions at random places, in one pass give what the same changes
// one by one give, drawing the same numbers.
TEST(WallpaperList, ChangesInOnePassEndAsOneByOne) {
    Entries entries;
    for (int i = 0; i < 40; ++i) entries.push_back("/w/" + std::to_string(i) + ".jpg");
    Entries added;
    for (int i = 0; i < 30; ++i) added.push_back("/w/new" + std::to_string(i) + ".jpg");
    Entries removed{"/w/3.jpg", "/w/new4.jpg", "/w/3.jpg", "/w/missing.jpg", "/w/39.jpg"};
    Fixture inTurn(entries);
    Fixture inOnePass(entries);
    for (Fixture* f : {&inTurn, &inOnePass}) {
        f->list.SetCurrent(12);
        f->random.Seed(99);
    }
    for (const std::string& path : added) inTurn.list.AddToList(path, 1);
    for (const std::string& path : removed) inTurn.list.RemoveEntry(path);
    inOnePass.list.AddEachAtRandom(added);
    inOnePass.list.RemoveEach(removed);
    EXPECT_EQ(inOnePass.list.Entries(), inTurn.list.Entries());
    EXPECT_EQ(inOnePass.random.Next(), inTurn.random.Next()) << "the same numbers were drawn";
}

// Next wraps past the end (reshuffling first when asked) and from any index outside the list;
// previous stops at the first entry. Neither overflows at the ends of int.
TEST(WallpaperList, NextWrapsAndPreviousStopsAtTheTop) {
    struct Case {
        int current;
        int afterNext;
        bool wrapped;
        int afterPrevious;
    };
    const Case cases[] = {
        {0, 1, false, 0}, {1, 2, false, 0}, {2, 0, true, 1}, {3, 0, true, 2}, {-1, 0, false, 0},
        {INT_MAX, 0, true, INT_MAX - 1}, {INT_MIN, 0, false, 0},
    };
    for (const Case& c : cases) {
        for (bool reshuffle : {false, true}) {
            Fixture f({"/w/a.jpg", "/w/b.jpg", "/w/c.jpg"});
            f.list.SetCurrent(c.current);
            wallist::NextMove move = f.list.MoveToNext(reshuffle);
            EXPECT_EQ(f.list.Current(), c.afterNext) << c.current;
            EXPECT_EQ(move.wrapped, c.wrapped) << c.current;
            const bool shuffled = !f.told.calls.empty();
            EXPECT_EQ(shuffled, c.wrapped && reshuffle) << c.current << ": reshuffled only on a wrap that asks for it";
            EXPECT_EQ(f.dir.Exists("walllist.txt"), c.wrapped && reshuffle) << c.current << ": and saved then";
            f.list.SetCurrent(c.current);
            f.list.MoveToPrevious();
            EXPECT_EQ(f.list.Current(), c.afterPrevious) << c.current;
        }
    }
    Fixture empty;
    empty.list.MoveToNext(true);
    EXPECT_EQ(empty.list.Current(), 0);
}

// The shuffle draws from the generator it seeds: the same order the move-by-move shuffle gives
// for those draws, and the current index kept.
TEST(WallpaperList, ShuffleReordersSavesAndKeepsTheIndex) {
    Entries entries{"/w/a.jpg", "/w/b.jpg", "/w/c.jpg", "/w/d.jpg", "/w/e.jpg"};
    Fixture f(entries);
    f.list.SetCurrent(3);
    EXPECT_FALSE(f.list.ShuffleList());
    Entries shuffled = f.list.Entries();
    EXPECT_EQ(f.list.Current(), 3);
    EXPECT_EQ(f.dir.Read("walllist.txt"),
              shuffled[0] + "\r\n" + shuffled[1] + "\r\n" + shuffled[2] + "\r\n" + shuffled[3] + "\r\n" + shuffled[4] + "\r\n");
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, entries) << "only reordered";
}

// The sort takes the file, not the list, and drops what no longer exists; an unreadable file
// changes nothing and says so.
TEST(WallpaperList, SortTakesTheFileAndDropsMissingFiles) {
    Fixture f({"/somewhere/else.jpg"});
    f.dir.Write("walls/b.jpg", "x");
    f.dir.Write("walls/A.jpg", "x");
    f.dir.Write("walllist.txt", f.dir.File("walls/b.jpg") + "\r\n/gone/x.jpg\r\n" + f.dir.File("walls/A.jpg") + "\n");
    f.list.SetCurrent(5);
    EXPECT_FALSE(f.list.SortList());
    EXPECT_EQ(f.list.Entries(), (Entries{f.dir.File("walls/A.jpg"), f.dir.File("walls/b.jpg")}));
    EXPECT_EQ(f.dir.Read("walllist.txt"), f.dir.File("walls/A.jpg") + "\r\n" + f.dir.File("walls/b.jpg") + "\r\n");
    EXPECT_EQ(f.list.Current(), 5);

    ASSERT_EQ(remove(f.dir.File("walllist.txt").c_str()), 0);
    ASSERT_EQ(mkdir(f.dir.File("walllist.txt").c_str(), 0755), 0);
    std::optional<wallist::ListFileProblem> problem = f.list.SortList();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, wallist::ListFileProblem::Kind::Unreadable);
    EXPECT_EQ(f.list.Count(), 2) << "the list stays as it was";
}

// A list file that could not be read is never written over, until the list is built anew.
TEST(WallpaperList, AnUnreadableFileIsKeptUntilTheListIsBuiltAnew) {
    Fixture f;
    f.list.TakePart({.first = true, .unreadable = true, .entries = {}});
    f.dir.Write("walllist.txt", "what the user had\r\n");
    f.list.AddToList("/w/a.jpg", 0);
    EXPECT_FALSE(f.list.SaveList());
    EXPECT_EQ(f.dir.Read("walllist.txt"), "what the user had\r\n");
    f.list.SetCurrent(4);
    f.list.Rebuild({"/w/b.jpg"});
    EXPECT_EQ(f.list.Current(), 0);
    EXPECT_FALSE(f.list.SaveList());
    EXPECT_EQ(f.dir.Read("walllist.txt"), "/w/b.jpg\r\n");
}

}  // namespace
