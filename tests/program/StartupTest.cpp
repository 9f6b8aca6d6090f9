/*
 * Runs the whole program through the TestApp fixture, with Tavolin.ini and walllist.txt written to
 * its folder beforehand to set the start-up state. BeginProgram returns while the list is still
 * loading, so tests that need start-up finished pump the event loop until StartupComplete. The
 * checks read the dialog's controls, the tray, the registered hot keys, the stored settings and
 * the calls the recording desktop received. The desktop's OnSet hook lets a test note how far the
 * list had loaded when a wallpaper was applied.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "TestImages.h"
#include "res/Resources.h"
#include "ui/Input.h"

namespace {

using testing_support::ListBoxOf;
using testing_support::ListItems;
using testing_support::TestApp;
using testing_support::Wallpapers;

// The dialog controls that act on the list, by id: all stay disabled while the list loads.
constexpr int kListControls[] = {1002, 1003, 1004, 1005, 1006, 1007, 1008, 1012, 1000};

// With -99 as the default, a missing wallNum key shows up as a value no case expects.
int StoredIndex(TestApp& app) { return app.StoredInt("MAIN", "wallNum", -99); }

TEST(Startup, ListControlsStayDisabledUntilTheListHasLoaded) {
    TestApp app;
    Wallpapers walls(app.Dir());
    walls.WriteList(walls.Make({"a.jpg", "b.jpg"}));
    // The dialog comes back before the list is read, so the checks below see the state during
    // loading.
    CWallpaperDlg& w = app.BeginProgram();
    EXPECT_FALSE(app.StartupComplete());
    for (int id : kListControls) EXPECT_FALSE(w.GetDlgItem(id)->IsWindowEnabled()) << id;
    // Hot keys and the rotation timer wait for loading to end.
    EXPECT_EQ(app.HotKeys().RegisteredCount(), 0u);
    EXPECT_FALSE(app.Runtime().Loop().HasTimer(w.Handle(), res::kRotationTimer));
    EXPECT_EQ(w.GetDlgItemText(res::IDC_GROUP_STATUS), "ステータス");

    app.PumpUntil([&] { return app.StartupComplete(); });
    for (int id : kListControls) EXPECT_TRUE(w.GetDlgItem(id)->IsWindowEnabled()) << id;
    // With no settings file the current index starts at 0, and the two listed files give a count
    // of 2.
    EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_COUNT), "2");
    EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_CURRENT), "0");
    EXPECT_EQ(ListBoxOf(w).GetCurSel(), 0);
    EXPECT_TRUE(w.IsWindowVisible());
    // Without ToTaskTray the window shows and the tray icon does not.
    EXPECT_FALSE(app.Tray().IsShown());
}

TEST(Startup, TheSystemMenuOffersTheAboutItem) {
    TestApp app;
    CWallpaperDlg& w = app.StartProgram();
    const auto& items = w.GetSystemMenu()->Items();
    ASSERT_GE(items.size(), 2u);
    // The About item comes last, after a separator.
    EXPECT_TRUE(items[items.size() - 2].separator);
    EXPECT_EQ(items.back().id, res::IDM_ABOUTBOX);
    EXPECT_EQ(items.back().text, "バージョン情報 Tavolin");
    EXPECT_EQ(w.IconId(), res::IDR_MAINFRAME);
}

TEST(Startup, StartingInTheTrayKeepsTheWindowHidden) {
    TestApp app;
    app.Dir().Write("Tavolin.ini", "[OPTION]\r\nToTaskTray=1\r\n");
    CWallpaperDlg& w = app.StartProgram();
    EXPECT_FALSE(w.IsWindowVisible());
    ASSERT_TRUE(app.Tray().IsShown());
    EXPECT_EQ(app.Tray().Icon()->tip, "Tavolin");
    EXPECT_EQ(app.Tray().Icon()->callbackMessage, res::WM_TRAY_NOTIFY);
    EXPECT_EQ(app.Tray().Icon()->iconId, res::IDR_MAINFRAME);
    w.ShowWindow(ui::SW_SHOWNORMAL);
    // While the program sits in the tray, showing the dialog directly is ignored.
    EXPECT_FALSE(w.IsWindowVisible()) << "nothing but the tray shows the window";
}

// Three files are listed. wallNum=2 is kept. ChangeOnStart moves 1 to 2 and wraps 2 to 0. With
// ReShuffle, the wrap also reshuffles the list and saves it. An index of 9 is past the end and is
// kept with nothing applied.
TEST(Startup, TheStoredIndexIsRestoredOrTheNextTakenWithWrapAndReshuffle) {
    struct Case {
        const char* settings;
        int expectedCurrent;
        bool reshuffled;
    };
    const Case cases[] = {
        {"[MAIN]\r\nwallNum=2\r\n", 2, false},
        {"[MAIN]\r\nwallNum=1\r\n[OPTION]\r\nChangeOnStart=1\r\n", 2, false},
        {"[MAIN]\r\nwallNum=2\r\n[OPTION]\r\nChangeOnStart=1\r\n", 0, false},
        {"[MAIN]\r\nwallNum=2\r\n[OPTION]\r\nChangeOnStart=1\r\nReShuffle=1\r\n", 0, true},
        {"[MAIN]\r\nwallNum=9\r\n", 9, false},  // past the end: nothing applied, index kept
    };
    for (const Case& c : cases) {
        TestApp app;
        Wallpapers walls(app.Dir());
        std::vector<std::string> paths = walls.Make({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"});
        walls.WriteList({paths[0], paths[1], paths[2]});
        app.Dir().Write("Tavolin.ini", c.settings);
        CWallpaperDlg& w = app.StartProgram();
        EXPECT_EQ(app.App().List().Current(), c.expectedCurrent) << c.settings;
        EXPECT_EQ(StoredIndex(app), c.expectedCurrent) << c.settings;
        EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_CURRENT), std::to_string(c.expectedCurrent));
        std::vector<std::string> items = ListItems(w);
        std::string saved = app.Dir().Read("walllist.txt");
        // After a reshuffle the file holds the order the list box shows; sorting then restores a,
        // b, c, so the check below proves only the order changed.
        if (c.reshuffled) {
            EXPECT_EQ(saved, items[0] + "\r\n" + items[1] + "\r\n" + items[2] + "\r\n") << "the shuffled list is saved";
            std::sort(items.begin(), items.end());
        } else {
            EXPECT_EQ(saved, paths[0] + "\r\n" + paths[1] + "\r\n" + paths[2] + "\r\n");
        }
        EXPECT_EQ(items, (std::vector<std::string>{paths[0], paths[1], paths[2]})) << c.settings;
        // An index past the list selects no row, so the list box reports LB_ERR.
        int expectedSelection = c.expectedCurrent < 3 ? c.expectedCurrent : ui::LB_ERR;
        EXPECT_EQ(ListBoxOf(w).GetCurSel(), expectedSelection) << c.settings;
    }
}

// A long list: the start-up wallpaper shows once, read ahead from the list file before any
// entry is loaded, and only once the whole list is when nothing less settles it (a wrap past
// the end, a renewal first).
TEST(Startup, TheStartWallpaperShowsOnceAsSoonAsItsEntryIsSettled) {
    // Many entries, so a wallpaper applied mid-load is seen while the list count is still below
    // this.
    constexpr int kEntries = 30000;
    struct Case {
        const char* settings;
        int shown;         // the entry applied, -1 for none
        bool beforeTheEnd; // applied while the list was still loading
    };
    // 5 shows as stored, and with ChangeOnStart it becomes 6; -7 with ChangeOnStart goes to 0;
    // 29998 moves to the last entry before loading ends; 29999 wraps to 0, which needs the whole
    // list; RenewListOnStart waits for the list too; 30000 shows nothing.
    const Case cases[] = {
        {"[MAIN]\r\nwallNum=5\r\n", 5, true},
        {"[MAIN]\r\nwallNum=5\r\n[OPTION]\r\nChangeOnStart=1\r\n", 6, true},
        {"[MAIN]\r\nwallNum=-7\r\n[OPTION]\r\nChangeOnStart=1\r\n", 0, true},
        {"[MAIN]\r\nwallNum=3000\r\n", 3000, true},
        {"[MAIN]\r\nwallNum=29999\r\n[OPTION]\r\nChangeOnStart=1\r\n", 0, false},
        {"[MAIN]\r\nwallNum=29998\r\n[OPTION]\r\nChangeOnStart=1\r\n", 29999, true},
        {"[MAIN]\r\nwallNum=5\r\n[OPTION]\r\nRenewListOnStart=1\r\n", 5, false},
        {"[MAIN]\r\nwallNum=30000\r\n", -1, false},
    };
    for (const Case& c : cases) {
        TestApp app;
        app.Screen().SetSize({640, 480});
        // Images where an entry may be shown, one empty file everywhere else.
        std::vector<std::string> list(kEntries, Wallpapers(app.Dir()).Make({"filler.jpg"})[0]);
        for (int at : {0, 5, 6, 3000, 29999}) {
            list[at] = app.Dir().File("walls/at" + std::to_string(at) + ".png");
            ASSERT_TRUE(testing_support::MakeImage(list[at], 64, 48));
        }
        Wallpapers(app.Dir()).WriteList(list);
        app.Dir().Write("Tavolin.ini", c.settings);
        std::vector<int> countsWhenShown;
        // Records the list count at each desktop call, to tell a wallpaper applied during loading
        // from one applied after it.
        app.Desktop().OnSet([&](const headless::RecordingDesktop::Call&) { countsWhenShown.push_back(app.App().List().Count()); });
        CWallpaperDlg& w = app.BeginProgram();
        app.PumpUntil([&] { return app.StartupComplete(); });

        if (c.shown < 0) {
            EXPECT_TRUE(app.Desktop().Calls().empty()) << c.settings;
            continue;
        }
        // A single call: the wallpaper read ahead is not applied again once the list settles.
        ASSERT_EQ(app.Desktop().Calls().size(), 1u) << c.settings;
        EXPECT_EQ(app.Desktop().Last()->path, list[c.shown]) << c.settings;
        // A count below kEntries at the first call means the wallpaper came during loading.
        EXPECT_EQ(countsWhenShown[0] < kEntries, c.beforeTheEnd) << c.settings << ": shown at " << countsWhenShown[0];
        EXPECT_EQ(app.App().List().Current(), c.shown) << c.settings;
        EXPECT_EQ(ListBoxOf(w).GetCurSel(), c.shown) << c.settings;
        EXPECT_EQ(StoredIndex(app), c.shown) << c.settings;
        EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_COUNT), std::to_string(kEntries)) << c.settings;
    }
}

// The start-up wallpaper read ahead is the entry at the stored index unless a file listed
// before it has gone since the last run: the load then shows the entry that index names now,
// as a start that waited for the list would have.
TEST(Startup, TheWallpaperReadAheadIsMendedWhenAnEarlierFileHasGone) {
    for (bool earlierGone : {false, true}) {
        SCOPED_TRACE(earlierGone ? "a file before it gone" : "every file there");
        TestApp app;
        app.Screen().SetSize({640, 480});
        std::vector<std::string> list;
        std::filesystem::create_directories(app.Dir().File("walls"));
        for (int i = 0; i < 10; ++i) {
            list.push_back(app.Dir().File("walls/w" + std::to_string(i) + ".png"));
            ASSERT_TRUE(testing_support::MakeImage(list.back(), 64, 48));
        }
        Wallpapers(app.Dir()).WriteList(list);
        // Removed after the list file is written, so the file still names w3 while the load drops
        // it and each later entry moves up one.
        if (earlierGone) std::filesystem::remove(list[3]);
        app.Dir().Write("Tavolin.ini", "[MAIN]\r\nwallNum=7\r\n");
        std::vector<int> countsWhenShown;
        app.Desktop().OnSet([&](const headless::RecordingDesktop::Call&) { countsWhenShown.push_back(app.App().List().Count()); });
        app.StartProgram();

        std::vector<std::string> shown;
        for (const auto& call : app.Desktop().Calls()) shown.push_back(call.path);
        if (earlierGone) {
            // The read-ahead first shows w7; once w3 is dropped, index 7 names w8, which a second
            // call applies.
            EXPECT_EQ(shown, (std::vector<std::string>{list[7], list[8]}));
        } else {
            EXPECT_EQ(shown, std::vector<std::string>{list[7]}) << "shown once";
        }
        ASSERT_FALSE(countsWhenShown.empty());
        // A count of 0 at the first call shows the read-ahead came before any entry was loaded.
        EXPECT_EQ(countsWhenShown[0], 0) << "before any entry was loaded";
        EXPECT_EQ(app.App().List().Current(), 7);
        EXPECT_EQ(StoredIndex(app), 7);
    }
}

TEST(Startup, EscEnterAndTheCloseBoxEndTheProgramKeepingTheSettingsWritten) {
    struct Case {
        const char* what;
        bool (*close)(ui::Window&);
    };
    const Case cases[] = {
        {"Esc", [](ui::Window& w) { return ui::input::PressEscape(w); }},
        {"Enter", [](ui::Window& w) { return ui::input::PressEnter(w); }},
        {"close box", [](ui::Window& w) { return ui::input::PressCloseBox(w); }},
    };
    for (const Case& c : cases) {
        TestApp app;
        app.Dir().Write("Tavolin.ini", "[MAIN]\r\nWallDir=/pictures\r\ninterval=30\r\n");
        CWallpaperDlg& w = app.StartProgram();
        ASSERT_TRUE(c.close(w)) << c.what;
        app.WaitForProgramEnd();
        EXPECT_FALSE(w.IsCreated()) << c.what;
        EXPECT_EQ(app.HotKeys().RegisteredCount(), 0u) << c.what;
        EXPECT_FALSE(app.Tray().IsShown()) << c.what;
        // The existing keys keep their text and order, and wallNum is appended as 0.
        EXPECT_EQ(app.Dir().Read("Tavolin.ini"), "[MAIN]\r\nWallDir=/pictures\r\ninterval=30\r\nwallNum=0\r\n")
            << c.what;
    }
}

// Closing before the list has loaded must still end the program and destroy the window.
TEST(Startup, ClosingWhileTheListLoadsEndsCleanly) {
    TestApp app;
    Wallpapers walls(app.Dir());
    walls.WriteList(walls.Make({"a.jpg"}));
    CWallpaperDlg& w = app.BeginProgram();
    ui::input::PressCloseBox(w);
    app.WaitForProgramEnd();
    EXPECT_FALSE(w.IsCreated());
}

}  // namespace
