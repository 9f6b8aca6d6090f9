/*
 * Tests reading and writing the wallpaper list file through a started program. TestApp supplies a
 * scratch folder and runs the program, Wallpapers creates image files there and writes list files,
 * and each test then checks the list box, WallpaperList, the control texts and the file on disk.
 * Inputs cover line-end styles, byte-order marks, UTF-16, blank and missing entries, and lists
 * long enough to load in parts. PeekEntry is also read directly, without starting the program.
 * Failed saves and loads are expected to leave the file in place and show one message box.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "TestFiles.h"
#include "base/Random.h"
#include "ui/Input.h"
#include "wallist/ListFile.h"

namespace {

using testing_support::ListItems;
using testing_support::TestApp;
using testing_support::Wallpapers;

// Each case lays out the same three entries in the order c, a, b in a different way, so the
// expected list is the same for every case.
TEST(ListFile, LoadingKeepsFileOrderAndDropsWhatDoesNotExist) {
    struct Case {
        const char* what;
        std::string (*content)(const std::vector<std::string>& p);
    };
    const Case cases[] = {
        {"CR LF", [](const std::vector<std::string>& p) { return p[2] + "\r\n" + p[0] + "\r\n" + p[1] + "\r\n"; }},
        {"LF only", [](const std::vector<std::string>& p) { return p[2] + "\n" + p[0] + "\n" + p[1] + "\n"; }},
        {"no final line end", [](const std::vector<std::string>& p) { return p[2] + "\r\n" + p[0] + "\r\n" + p[1]; }},
        {"an editor's byte-order mark",
         [](const std::vector<std::string>& p) { return "\xEF\xBB\xBF" + p[2] + "\r\n" + p[0] + "\r\n" + p[1] + "\r\n"; }},
        {"empty and missing lines",
         [](const std::vector<std::string>& p) {
             // A blank line and a path to no file sit between real entries, and the text ends with
             // an LF-only empty line, yet only three entries are expected.
             return p[2] + "\r\n\r\n" + p[0] + "\r\n/no/such/file.jpg\r\n" + p[1] + "\r\n\n";
         }},
    };
    for (const Case& c : cases) {
        TestApp app;
        Wallpapers walls(app.Dir());
        std::vector<std::string> paths = walls.Make({"a.jpg", "b.png", "c.bmp"});
        std::string content = c.content(paths);
        app.Dir().Write("walllist.txt", content);
        CWallpaperDlg& w = app.StartProgram();
        // The order c, a, b differs from the order Make created the files in, so a loader that
        // sorted or followed creation order would fail here.
        EXPECT_EQ(ListItems(w), (std::vector<std::string>{paths[2], paths[0], paths[1]})) << c.what;
        EXPECT_EQ(app.App().List().Count(), 3) << c.what;
        // Control 1011 is expected to show the entry count as text.
        EXPECT_EQ(w.GetDlgItemText(1011), "3") << c.what;
        // The file is compared byte for byte with what was written, so the mark, the blank lines
        // and the dropped path must all survive the start-up.
        EXPECT_EQ(app.Dir().Read("walllist.txt"), content) << c.what << ": loading never rewrites the file";
    }
}

// A list and settings saved as UTF-16 with their mark (a Windows editor's "Unicode") are read
// as in UTF-8: the folder and the options hold, the list keeps its entries in file order, and
// the start-up save writes them back in UTF-8 instead of emptying the list.
TEST(ListFile, AListAndSettingsInUtf16AreReadAndWrittenBackInUtf8) {
    using testing_support::InUtf16;
    using testing_support::Utf16Order;
    // Each case gives one encoder for the list and one for the settings; the identity lambda
    // leaves the settings in UTF-8.
    const struct {
        const char* what;
        std::string (*list)(const std::string&);
        std::string (*settings)(const std::string&);
    } cases[] = {
        {"the list in UTF-16", [](const std::string& t) { return InUtf16(t, Utf16Order::LittleEndian); },
         [](const std::string& t) { return t; }},
        {"both in big-endian UTF-16", [](const std::string& t) { return InUtf16(t, Utf16Order::BigEndian); },
         [](const std::string& t) { return InUtf16(t, Utf16Order::BigEndian); }},
    };
    for (const auto& c : cases) {
        TestApp app;
        Wallpapers walls(app.Dir());
        // In a subfolder, where the renewal at start does not look: only the list file has them.
        std::vector<std::string> paths = walls.Make({"old/夏.jpg", "old/b.png", "old/冬 景色.gif"});
        const std::vector<std::string> listed{paths[2], paths[0], paths[1]};
        const std::string listText = listed[0] + "\r\n" + listed[1] + "\r\n" + listed[2] + "\r\n";
        const std::string settingsText = "[MAIN]\r\nWallDir=" + app.Dir().File("walls") +
                                         "\r\nSUBFOLDER=0\r\n[OPTION]\r\nRenewListOnStart=1\r\nWatchDir=0\r\n";
        app.Dir().Write("walllist.txt", c.list(listText));
        app.Dir().Write("Tavolin.ini", c.settings(settingsText));
        CWallpaperDlg& w = app.StartProgram(TestApp::Folder::FirstStart);
        EXPECT_EQ(app.App().Settings().WallDir, app.Dir().File("walls")) << c.what;
        EXPECT_EQ(app.App().Settings().SUBFOLDER, 0) << c.what;
        EXPECT_EQ(app.App().Settings().RenewListOnStart, 1) << c.what;
        EXPECT_EQ(ListItems(w), listed) << c.what;
        // listText is UTF-8 with CR LF, so a match means the start-up save converted the UTF-16
        // file rather than copying it.
        EXPECT_EQ(app.Dir().Read("walllist.txt"), listText) << c.what << ": the start-up save keeps every entry";
        const std::string settings = app.Dir().Read("Tavolin.ini");
        EXPECT_NE(settings.find("[MAIN]\r\nWallDir=" + app.Dir().File("walls") + "\r\n"), std::string::npos)
            << c.what << ": " << settings;
        // The stored wallSum is expected to match the three entries kept from the list.
        EXPECT_NE(settings.find("wallSum=3\r\n"), std::string::npos) << c.what << ": " << settings;
    }
}

// The start-up's read-ahead: the index-th entry that is not an empty line, if its file exists;
// the file is read in any of its encodings.
TEST(ListFile, PeekingFindsTheEntryAtAnIndexWithoutLoading) {
    using testing_support::InUtf16;
    using testing_support::Utf16Order;
    TestApp app;
    std::vector<std::string> p = Wallpapers(app.Dir()).Make({"a.png", "b.png", "冬.jpg"});
    const std::string gone = app.Dir().File("walls/gone.png");
    // Blank lines are not counted: index 0 is p[0], 1 is p[1] (LF-only end), 2 names a file that
    // does not exist and so gives nothing, and 3 is p[2] with no line end; 4 is past the end and
    // -1 is negative.
    const std::string text = p[0] + "\r\n\r\n" + p[1] + "\n" + gone + "\r\n" + p[2];  // no line end at the end
    const struct {
        int index;
        std::optional<std::string> found;
    } cases[] = {{0, p[0]}, {1, p[1]}, {2, std::nullopt}, {3, p[2]}, {4, std::nullopt}, {-1, std::nullopt}};
    // The same text in four encodings must give the same answer at every index.
    for (const std::string& content : {text, "\xEF\xBB\xBF" + text, InUtf16(text, Utf16Order::LittleEndian),
                                       InUtf16(text, Utf16Order::BigEndian)}) {
        app.Dir().Write("walllist.txt", content);
        for (const auto& c : cases) {
            EXPECT_EQ(wallist::PeekEntry(app.Dir().File("walllist.txt"), c.index), c.found) << c.index;
        }
    }
    EXPECT_EQ(wallist::PeekEntry(app.Dir().File("none.txt"), 0), std::nullopt);
    EXPECT_FALSE(app.Dir().Exists("none.txt")) << "a peek creates nothing";
}

// The loader hands a long list over in parts; the list is the file's, whatever the part edges.
TEST(ListFile, AListOfSeveralPartsLoadsWholeInFileOrder) {
    for (size_t lines : {size_t{20000}, size_t{20001}, size_t{40001}}) {
        TestApp app;
        Wallpapers walls(app.Dir());
        std::vector<std::string> paths = walls.Make({"a.jpg", "b.png", "c.bmp"});
        std::vector<std::string> expected;
        // The entries repeat c, a, b: i=0 gives paths[2], i=1 gives paths[0], i=2 gives paths[1],
        // i=3 gives paths[2] again.
        for (size_t i = 0; i < lines; ++i) expected.push_back(paths[i % 3 == 0 ? 2 : i % 3 - 1]);
        walls.WriteList(expected);
        CWallpaperDlg& w = app.StartProgram();
        EXPECT_EQ(ListItems(w), expected) << lines << " lines";
        EXPECT_EQ(w.GetDlgItemText(1011), std::to_string(lines)) << lines << " lines";
    }
}

// With no list file at all, the start-up still succeeds and leaves an empty file behind.
TEST(ListFile, AMissingListFileIsCreatedEmpty) {
    TestApp app;
    CWallpaperDlg& w = app.StartProgram();
    EXPECT_TRUE(ListItems(w).empty());
    ASSERT_TRUE(app.Dir().Exists("walllist.txt"));
    EXPECT_EQ(app.Dir().Read("walllist.txt"), "");
}

TEST(ListFile, SaveWritesEachEntryWithCrLfAndNothingElse) {
    TestApp app;
    Wallpapers walls(app.Dir());
    app.StartProgram();
    wallist::WallpaperList& list = app.App().List();
    // An empty list saves as an empty file, without a lone line end.
    EXPECT_FALSE(list.SaveList());
    EXPECT_EQ(app.Dir().Read("walllist.txt"), "");
    std::vector<std::string> paths = walls.Make({"z.jpg", "日本語 名.png", "a.gif"});
    // z comes before a here, so the expected file shows the save keeps the order it was given
    // rather than sorting.
    list.Rebuild(paths);
    EXPECT_FALSE(list.SaveList());
    EXPECT_EQ(app.Dir().Read("walllist.txt"), paths[0] + "\r\n" + paths[1] + "\r\n" + paths[2] + "\r\n");
}

TEST(ListFile, AFailedSaveKeepsTheOldFileAndTellsTheUser) {
    TestApp app;
    Wallpapers walls(app.Dir());
    std::vector<std::string> paths = walls.Make({"a.jpg"});
    walls.WriteList(paths);
    CWallpaperDlg& w = app.StartProgram();
    // A folder in the way of the temporary file's rename makes the save fail even for root.
    ASSERT_EQ(rename(app.Dir().File("walllist.txt").c_str(), app.Dir().File("saved.txt").c_str()), 0);
    ASSERT_EQ(mkdir(app.Dir().File("walllist.txt").c_str(), 0755), 0);
    // A file inside the folder shows afterwards that the failed save left the folder and its
    // contents alone.
    app.Dir().Write("walllist.txt/keep", "x");
    ASSERT_TRUE(ui::input::Click(*w.GetDlgItem(1003)));  // the shuffle saves the list
    app.Pump();
    ASSERT_EQ(app.User().MessageBoxTexts().size(), 1u);
    // rfind at position 0 tests only that the message begins with this text and the path; more
    // text may follow.
    EXPECT_EQ(app.User().MessageBoxTexts()[0].rfind("壁紙リストファイルを保存できませんでした\n" + app.Dir().File("walllist.txt"), 0), 0u)
        << app.User().MessageBoxTexts()[0];
    EXPECT_EQ(app.Dir().Read("walllist.txt/keep"), "x");
}

TEST(ListFile, AnUnreadableListStartsEmptyTellsTheUserAndIsKeptUntilANewRegistration) {
    TestApp app;
    // Something that is no list file but could be replaced: a FIFO (which must not block either).
    ASSERT_EQ(mkfifo(app.Dir().File("walllist.txt").c_str(), 0644), 0);
    // Changing at start and reshuffling give the start-up work that would touch the list even
    // though it could not be read.
    app.Dir().Write("Tavolin.ini", "[OPTION]\r\nChangeOnStart=1\r\nReShuffle=1\r\n");
    CWallpaperDlg& w = app.StartProgram();
    EXPECT_TRUE(app.StartupComplete()) << "start-up completes all the same";
    EXPECT_TRUE(ListItems(w).empty());
    // Control 1007 stays enabled despite the failed load.
    EXPECT_TRUE(w.GetDlgItem(1007)->IsWindowEnabled());
    app.Pump();
    EXPECT_EQ(app.User().MessageBoxTexts(),
              (std::vector<std::string>{"壁紙リストファイルを読み込めませんでした\n" + app.Dir().File("walllist.txt")}));
    // Saving the unreadable list is expected to leave the FIFO in place rather than replace it
    // with an empty file.
    EXPECT_FALSE(app.App().List().SaveList());
    EXPECT_TRUE(std::filesystem::is_fifo(app.Dir().File("walllist.txt"))) << "kept as it was";

    app.Dir().Write("walls/a.jpg", "x");
    // The scripted file dialog opens the walls folder and confirms a.jpg when control 1002 is
    // clicked below.
    app.User().OnFileDialog({headless::act::OpenFolder(app.Dir().File("walls")), headless::act::ConfirmEntry("a.jpg")});
    ASSERT_TRUE(ui::input::Click(*w.GetDlgItem(1002)));
    app.Pump();
    EXPECT_EQ(app.Dir().Read("walllist.txt"), app.Dir().File("walls/a.jpg") + "\r\n") << "a new registration writes it";
}

}  // namespace
