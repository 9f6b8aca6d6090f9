/*
 * Tests moving through the list and reordering it in a running program. ReferenceShuffle restates
 * the shuffle one move at a time, so wallist::ShuffleOrder can be checked against it with
 * identical random draws. Fixture starts the program with a list of generated images and clears
 * the desktop record, so each test sees only the calls it causes. The tests then drive next,
 * previous, double-click, the buttons, sort and shuffle. After each step they check the current
 * index, the last applied file, the stored wallNum and the list file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "Printers.h"
#include "ProgramFixture.h"
#include "TestImages.h"
#include "ui/Input.h"
#include "wallist/ShuffleOrder.h"

namespace {

using testing_support::ListBoxOf;
using testing_support::ListItems;
using testing_support::MakeImage;
using testing_support::TestApp;
using testing_support::Wallpapers;
using Call = headless::RecordingDesktop::Call;

// The shuffle as described: draw, move the drawn entry behind, delete it in place.
std::vector<int> ReferenceShuffle(int count, const std::vector<int>& draws) {
    // The invariant: after k moves, the first count-k slots hold the entries not yet drawn and the
    // tail holds the drawn ones in draw order.
    std::vector<int> list(count);
    std::iota(list.begin(), list.end(), 0);
    size_t next = 0;
    for (int m = count; m >= 1; --m) {
        // Example with count 3 and draws 5, 1, 0: [0,1,2] takes index 2 to give [0,1,2], then
        // index 1 to give [0,2,1], then index 0 to give [2,1,0].
        int i = draws[next++] % m;
        list.push_back(list[i]);
        list.erase(list.begin() + i);
    }
    return list;
}

TEST(Shuffle, OrderMatchesTheMoveByMoveShuffleForTheSameDraws) {
    // The counts include 0, where no draw is made, and 40000 for a long list; seeding with
    // count+11 gives each count its own repeatable draws.
    for (int count : {0, 1, 2, 7, 1000, 40000}) {
        base::Random random;
        random.Seed(static_cast<unsigned>(count) + 11);
        std::vector<int> draws;
        for (int i = 0; i < count; ++i) draws.push_back(random.Next());
        size_t next = 0;
        // The lambda hands out the recorded draws in sequence, so both shuffles use the same
        // values in the same order.
        std::vector<int> order = wallist::ShuffleOrder(count, [&] { return draws[next++]; });
        EXPECT_EQ(order, ReferenceShuffle(count, draws)) << count << " entries";
    }
}

// A running program with images of the desktop's size (so each apply is plain) in its list.
struct Fixture {
    TestApp app;
    std::vector<std::string> paths;
    CWallpaperDlg* w = nullptr;
    explicit Fixture(int count, const std::string& settings = "") {
        // The 64×48 images below keep the 4:3 proportions of this 640×480 screen.
        app.Screen().SetSize({640, 480});
        for (int i = 0; i < count; ++i) {
            paths.push_back(app.Dir().File("w" + std::to_string(i) + ".png"));
            EXPECT_TRUE(MakeImage(paths.back(), 64, 48));
        }
        Wallpapers(app.Dir()).WriteList(paths);
        app.Dir().Write("Tavolin.ini", settings);
        w = &app.StartProgram();
        // Clearing after the start means the start-up's own apply does not count in any test's
        // call list.
        app.Desktop().Clear();
    }
    // -99 is returned when wallNum is absent, so a test can tell that nothing was stored.
    int StoredIndex() { return app.StoredInt("MAIN", "wallNum", -99); }
    wallist::WallpaperList& List() { return app.App().List(); }
    int Current() { return List().Current(); }
    // Returning "(none)" instead of failing keeps a failed expectation readable when nothing was
    // applied.
    std::string LastShown() { return app.Desktop().Last() ? app.Desktop().Last()->path : std::string("(none)"); }
};

TEST(Navigation, NextMovesOnAndWrapsWithOrWithoutReshuffle) {
    // The same steps are expected with and without reshuffling; only the order of the list after
    // the wrap may differ.
    for (bool reshuffle : {false, true}) {
        Fixture f(3, reshuffle ? "[OPTION]\r\nReShuffle=1\r\n" : "");
        f.w->NextWallpaper();
        EXPECT_EQ(f.Current(), 1);
        EXPECT_EQ(f.LastShown(), f.paths[1]);
        EXPECT_EQ(ListBoxOf(*f.w).GetCurSel(), 1);
        EXPECT_EQ(f.StoredIndex(), 1);
        f.w->NextWallpaper();
        f.w->NextWallpaper();  // past the last entry
        EXPECT_EQ(f.Current(), 0);
        std::vector<std::string> items = ListItems(*f.w);
        // With reshuffling the list may have been reordered at the wrap, so the expectation reads
        // entry 0 back from the list box rather than from paths.
        EXPECT_EQ(f.LastShown(), items[0]) << "entry 0 of the list as it is now";
        EXPECT_EQ(f.StoredIndex(), 0);
        std::string saved = f.app.Dir().Read("walllist.txt");
        EXPECT_EQ(saved, items[0] + "\r\n" + items[1] + "\r\n" + items[2] + "\r\n");
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, f.paths) << "a shuffle only reorders";
        // Control 1010 is expected to show the current index.
        EXPECT_EQ(f.w->GetDlgItemText(1010), "0");
    }
}

TEST(Navigation, NextHoldsTheIndexWhileStepsArePending) {
    Fixture f(2);
    f.app.Screen().SetSize({640, 480});
    std::string big = f.app.Dir().File("big.png");
    ASSERT_TRUE(MakeImage(big, 1280, 960));
    f.List().Rebuild({f.paths[0], big, f.paths[1]});
    f.w->NextWallpaper();  // to the big image: shrunk first
    EXPECT_EQ(f.Current(), 1);
    EXPECT_EQ(f.LastShown(), f.app.Dir().File("conv.bmp"));
    f.w->NextWallpaper();  // same entry, next step: fitted; with the desktop's proportions it fits
    EXPECT_EQ(f.Current(), 1);
    EXPECT_EQ(f.LastShown(), f.app.Dir().File("conv.bmp"));
    // Two calls while Current stays 1 show that each pending step applies something without
    // advancing the index.
    EXPECT_EQ(f.app.Desktop().Calls().size(), 2u);
    f.w->NextWallpaper();  // same entry, last step: the whole image scrolls
    EXPECT_EQ(f.Current(), 1);
    EXPECT_EQ(f.LastShown(), f.app.Dir().File("wall.html"));
    EXPECT_EQ(f.StoredIndex(), 1);
    f.w->NextWallpaper();
    EXPECT_EQ(f.Current(), 2);
    EXPECT_EQ(f.LastShown(), f.paths[1]);
}

TEST(Navigation, PreviousStopsAtTheFirstEntryAndComesBackFromPastTheEnd) {
    Fixture f(3);
    f.w->PrevWallpaper();
    EXPECT_EQ(f.Current(), 0);
    EXPECT_EQ(f.LastShown(), f.paths[0]);
    EXPECT_EQ(f.StoredIndex(), 0);
    f.List().SetCurrent(3);  // the list lost an entry since
    f.w->PrevWallpaper();
    EXPECT_EQ(f.Current(), 2);
    EXPECT_EQ(f.LastShown(), f.paths[2]);
    f.app.Desktop().Clear();
    f.List().SetCurrent(7);
    f.w->PrevWallpaper();
    EXPECT_EQ(f.Current(), 6);
    EXPECT_TRUE(f.app.Desktop().Calls().empty()) << "an index naming no entry applies nothing";
    EXPECT_EQ(f.StoredIndex(), 2) << "and records nothing";
    EXPECT_EQ(f.w->GetDlgItemText(1010), "6") << "the fields are refreshed all the same";
}

// Hand-edited indices at the ends of int: next wraps to the first entry as from the last,
// previous counts down without overflowing, the change at start wraps too.
TEST(Navigation, IndexEdgesNeverOverflow) {
    struct Case {
        int stored;
        int afterNext;
        int afterPrevious;
    };
    // INT_MAX: next wraps to 0, previous gives INT_MAX-1 without underflow; INT_MIN: both give 0;
    // 3 is one past the end and previous lands on 2; 2 is the last entry and next wraps; -1 clamps
    // to 0.
    const Case cases[] = {
        {2147483647, 0, 2147483646}, {-2147483648, 0, 0}, {3, 0, 2}, {2, 0, 1}, {-1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Fixture f(3);
        f.List().SetCurrent(c.stored);
        f.w->NextWallpaper();
        EXPECT_EQ(f.Current(), c.afterNext);
        EXPECT_EQ(f.LastShown(), f.paths[c.afterNext]);
        f.List().SetCurrent(c.stored);
        f.w->PrevWallpaper();
        EXPECT_EQ(f.Current(), c.afterPrevious);
    }
    for (const char* stored : {"2147483647", "-2147483648"}) {
        SCOPED_TRACE(stored);
        // The same extremes loaded from the file with change-at-start on must leave the index at 0
        // and store 0.
        Fixture f(3, std::string("[MAIN]\r\nwallNum=") + stored + "\r\n[OPTION]\r\nChangeOnStart=1\r\n");
        EXPECT_EQ(f.Current(), 0);
        EXPECT_EQ(f.StoredIndex(), 0);
    }
}

TEST(Navigation, AnEmptyListAppliesAndRecordsNothing) {
    Fixture f(0, "[MAIN]\r\nwallNum=0\r\n");
    f.w->NextWallpaper();
    f.w->PrevWallpaper();
    f.w->OnDblclkList();
    EXPECT_TRUE(f.app.Desktop().Calls().empty());
    EXPECT_EQ(f.Current(), 0);
}

TEST(Navigation, DoubleClickAppliesTheClickedEntry) {
    Fixture f(3);
    // Control 1000 is cast to the list box so the scripted input can click its items.
    auto& list = static_cast<ui::ListBoxControl&>(*f.w->GetDlgItem(1000));
    ASSERT_TRUE(ui::input::SelectListItem(list, 1));
    f.app.Pump();
    EXPECT_TRUE(f.app.Desktop().Calls().empty()) << "a single click only selects";
    ASSERT_TRUE(ui::input::DoubleClickListItem(list, 2));
    f.app.Pump();
    EXPECT_EQ(f.Current(), 2);
    EXPECT_EQ(f.LastShown(), f.paths[2]);
    EXPECT_EQ(f.StoredIndex(), 2);
}

TEST(Navigation, ButtonsReachTheirOperations) {
    Fixture f(3);
    ASSERT_TRUE(ui::input::Click(*f.w->GetDlgItem(1007)));
    f.app.Pump();
    EXPECT_EQ(f.Current(), 1);
    ASSERT_TRUE(ui::input::Click(*f.w->GetDlgItem(1006)));
    f.app.Pump();
    EXPECT_EQ(f.Current(), 0);
    // Each click applies exactly one wallpaper, entry 1 and then entry 0, both tiled.
    EXPECT_EQ(f.app.Desktop().Calls(), (std::vector<Call>{{f.paths[1], platform::Placement::Tiled},
                                                         {f.paths[0], platform::Placement::Tiled}}));
}

TEST(Ordering, SortTakesTheFileDropsMissingFilesAndKeepsTheIndex) {
    Fixture f(3, "[MAIN]\r\nwallNum=2\r\n");
    // The file is rewritten behind the program's back, out of order and with a missing path, so
    // the sort is seen to read the file.
    f.app.Dir().Write("walllist.txt", f.paths[2] + "\r\n" + "/gone/x.png\r\n" + f.paths[0] + "\r\n" + f.paths[1] + "\r\n");
    ASSERT_TRUE(ui::input::Click(*f.w->GetDlgItem(1004)));
    f.app.Pump();
    EXPECT_EQ(ListItems(*f.w), f.paths);
    EXPECT_EQ(f.app.Dir().Read("walllist.txt"), f.paths[0] + "\r\n" + f.paths[1] + "\r\n" + f.paths[2] + "\r\n");
    EXPECT_EQ(f.Current(), 2);
    // The index stays 2, but no list box entry is selected afterwards.
    EXPECT_EQ(ListBoxOf(*f.w).GetCurSel(), ui::LB_ERR);
    EXPECT_TRUE(f.app.Desktop().Calls().empty());
}

TEST(Ordering, ShuffleOfNoneAndOneEntryJustWritesTheFile) {
    for (int count : {0, 1}) {
        Fixture f(count);
        // The stale line would remain if the shuffle skipped its save for lists this short.
        f.app.Dir().Write("walllist.txt", "stale\r\n");
        f.w->ShuffleList();
        EXPECT_EQ(f.app.Dir().Read("walllist.txt"), count ? f.paths[0] + "\r\n" : "");
        EXPECT_EQ(f.Current(), 0);
    }
}

}  // namespace
