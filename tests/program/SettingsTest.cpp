/*
 * Tests of how the program reads Tavolin.ini at start: defaults when no file exists, lenient
 * parsing of section names, key names and values, a leading byte-order mark, a file that cannot be
 * read, and the clearing of leftover temporaries. Each test prepares the folder, starts a TestApp,
 * and checks the Settings struct, the window's texts, the rotation timer and the registered hot
 * keys.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "ProgramFixture.h"
#include "res/Resources.h"

namespace {

using testing_support::TestApp;

TEST(Settings, EveryKeyHasItsDefaultWithoutASettingsFile) {
    TestApp app;
    CWallpaperDlg& w = app.StartProgram();
    const settings::Settings& s = app.App().Settings();
    // Pairs each key's name with the value read, so a failing EXPECT_EQ names the key. wallNum is
    // checked through the list's Current.
    struct Expected {
        const char* name;
        int actual;
        int expected;
    };
    const Expected expectations[] = {
        {"WatchDir", s.WatchDir, 1},           {"RenewListOnStart", s.RenewListOnStart, 0},
        {"AddlistStyle", s.AddlistStyle, 1},   {"ReShuffle", s.ReShuffle, 0},
        {"ChangeOnStart", s.ChangeOnStart, 0}, {"CancelOrder", s.CancelOrder, 0},
        {"DoConvert", s.DoConvert, 1},         {"FitToLarger", s.FitToLarger, 1},
        {"FitToSmaller", s.FitToSmaller, 1},   {"AutoScroll", s.AutoScroll, 1},
        {"Style", s.Style, 1},                 {"CancelRate", s.CancelRate, 75},
        {"ToTaskTray", s.ToTaskTray, 0},       {"HotKey1Mod", s.HotKey1Mod, 0},
        {"HotKey1ID", s.HotKey1ID, 0},         {"HotKey5Mod", s.HotKey5Mod, 0},
        {"HotKey5ID", s.HotKey5ID, 0},         {"BMP", s.BMP, 1},
        {"JPG", s.JPG, 1},                     {"JPEG", s.JPEG, 1},
        {"GIF", s.GIF, 1},                     {"PNG", s.PNG, 1},
        {"HTML", s.HTML, 0},                   {"HTM", s.HTM, 0},
        {"SUBFOLDER", s.SUBFOLDER, 1},         {"interval", s.interval, 0},
        {"wallNum", app.App().List().Current(), 0},
    };
    for (const Expected& e : expectations) EXPECT_EQ(e.actual, e.expected) << e.name;
    EXPECT_FALSE(app.Runtime().Loop().HasTimer(w.Handle(), res::kRotationTimer)) << "interval 0 runs no timer";
    EXPECT_EQ(w.GetDlgItemText(res::IDC_GROUP_FOLDER), "壁紙フォルダ - (サブフォルダを含む)");
    EXPECT_EQ(w.GetDlgItemText(res::IDC_GROUP_STATUS), "ステータス - (タイマー起動中)");
}

// Section and key names match regardless of case ("main", "walldir", "Option"), and blanks around
// a key name are ignored. A value keeps its leading digits: "12abc" reads as 12, and "abc" reads
// as 0. A line with no '=' is skipped.
TEST(Settings, ValuesAreTakenAsTheFileHoldsThem) {
    TestApp app;
    app.Dir().Write("Tavolin.ini",
                    "[main]\r\nwalldir=/pictures\r\nSUBFOLDER=0\r\ninterval=10000\r\n"
                    "[Option]\r\n"
                    "HotKey1 Mod=65539\r\n"       // above 16 bits: cut to 3
                    "HotKey1 ID =112\r\n"         // the program's own spelling
                    "HotKey2 ID=113\r\n"          // without the trailing blank
                    "HotKey2 Mod = 2\r\n"
                    "CancelRate=500\r\n"          // outside the page's range, taken all the same
                    "Style=12abc\r\n"
                    "junk line without equals\r\n"
                    "[FILETYPE]\r\nHTML=1\r\nBMP=abc\r\n");
    CWallpaperDlg& w = app.StartProgram();
    const settings::Settings& s = app.App().Settings();
    EXPECT_EQ(s.WallDir, "/pictures");
    EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_WALLDIR), "/pictures");
    EXPECT_EQ(s.SUBFOLDER, 0);
    EXPECT_EQ(w.GetDlgItemText(res::IDC_GROUP_FOLDER), "壁紙フォルダ - (サブフォルダを含まない)");
    // 65539 is 65536 + 3, so only the low 16 bits survive, giving 3.
    EXPECT_EQ(s.HotKey1Mod, 3);
    EXPECT_EQ(s.HotKey1ID, 112);
    EXPECT_EQ(s.HotKey2Mod, 2);
    EXPECT_EQ(s.HotKey2ID, 113);
    EXPECT_EQ(s.CancelRate, 500);
    EXPECT_EQ(s.Style, 12);
    EXPECT_EQ(s.HTML, 1);
    EXPECT_EQ(s.BMP, 0);
    EXPECT_EQ(s.interval, 10000);
    EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_INTERVAL), "10000");
    // The timer period is interval times 1000; here 10000 gives 10,000,000.
    EXPECT_EQ(app.Runtime().Loop().TimerPeriod(w.Handle(), res::kRotationTimer), 10000u * 1000u);
    EXPECT_TRUE(app.HotKeys().IsRegistered(w.Handle(), 1)) << "Ctrl+Alt+F1 from the cut modifier value";
    EXPECT_TRUE(app.HotKeys().IsRegistered(w.Handle(), 2));
    EXPECT_FALSE(app.HotKeys().IsRegistered(w.Handle(), 3)) << "0 and 0 register nothing";
}

// An editor's byte-order mark at the start of the file hides no key.
TEST(Settings, AByteOrderMarkIsIgnored) {
    TestApp app;
    app.Dir().Write("Tavolin.ini", "\xEF\xBB\xBF[MAIN]\r\nWallDir=/pictures\r\nSUBFOLDER=0\r\n");
    app.StartProgram();
    EXPECT_EQ(app.App().Settings().WallDir, "/pictures");
    EXPECT_EQ(app.App().Settings().SUBFOLDER, 0);
    EXPECT_TRUE(app.User().MessageBoxTexts().empty()) << "no first start";
}

// A settings file that exists but cannot be read is not a first start in disguise: the user
// is told once, with the path and the reason, and nothing overwrites the file.
TEST(Settings, AnUnreadableSettingsFileIsReportedOnce) {
    TestApp app;
    // A directory named Tavolin.ini exists but cannot be read as a file. The message box is closed
    // with Enter and the file dialog with Escape, after which the program ends. Exactly one
    // message box must have appeared.
    std::filesystem::create_directories(app.Dir().File("Tavolin.ini"));  // there, but no file to read
    namespace act = headless::act;
    app.User().OnMessageBox({act::PressEnter()});
    app.User().OnFileDialog({act::PressEscape()});
    app.BeginProgram(TestApp::Folder::FirstStart);
    app.WaitForProgramEnd();
    ASSERT_EQ(app.User().MessageBoxTexts().size(), 1u);
    const std::string& text = app.User().MessageBoxTexts()[0];
    EXPECT_NE(text.find("設定ファイルを読み込めませんでした"), std::string::npos) << text;
    EXPECT_NE(text.find(app.Dir().File("Tavolin.ini")), std::string::npos) << text;
    EXPECT_NE(text.find("not a regular file"), std::string::npos) << text;
}

// Saves cut short by a kill left their temporary files; the next start clears them away.
TEST(Settings, StaleTemporariesOfTheProgramsFilesGoAtStart) {
    TestApp app;
    // Each leftover is named ".<program file>.tmp-<suffix>" and is dated an hour back; utimensat
    // sets both the access time and the modification time.
    const char* leftovers[] = {".walllist.txt.tmp-aaaaaa", ".Tavolin.ini.tmp-bbbbbb", ".wall.html.tmp-cccccc",
                               ".conv.bmp.tmp-dddddd"};
    const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    for (const char* name : leftovers) {
        app.Dir().Write(name, "half a save");
        ASSERT_EQ(utimensat(AT_FDCWD, app.Dir().File(name).c_str(), hourAgo, 0), 0);
    }
    // This file is current and names no program file, so it differs from the leftovers in both
    // name and age.
    app.Dir().Write(".other.tmp-eeeeee", "not ours");
    app.StartProgram();
    for (const char* name : leftovers) EXPECT_FALSE(app.Dir().Exists(name)) << name;
    EXPECT_TRUE(app.Dir().Exists(".other.tmp-eeeeee"));
}

}  // namespace
