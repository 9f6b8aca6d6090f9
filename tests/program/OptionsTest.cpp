// The options sheet opened from the main window: its pages' rules, what OK and Cancel do to
// the window's state, to Tavolin.ini and to the hot keys.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ProgramFixture.h"
#include "options/COption.h"
#include "res/OptionPageTemplates.h"
#include "res/Resources.h"
#include "res/TrayMenu.h"
#include "TestFiles.h"
#include "ui/HotKey.h"
#include "ui/Input.h"
#include "ui/PropertySheet.h"

namespace {

using testing_support::TestApp;
namespace act = headless::act;
namespace p2 = res::page2;

constexpr unsigned kAlt = 1;
constexpr unsigned kControl = 2;
constexpr unsigned kShift = 4;
constexpr unsigned kF1 = 0x70;
constexpr unsigned kF5 = 0x74;
constexpr const char* kWatchDirMessage = "フォルダ監視の変更は再起動後に有効になります";

// The program started with the given OPTION lines (and a registered folder).
struct Program {
    TestApp app;
    CWallpaperDlg* w = nullptr;
    explicit Program(const std::string& optionLines = "") {
        app.Dir().Write("Tavolin.ini", "[OPTION]\r\n" + optionLines);
        w = &app.StartProgram();
    }
    // Opens the sheet with the button, as the user does; the script runs while it is open.
    void OpenSheet(std::vector<headless::Action> script) {
        app.User().OnPropertySheet(std::move(script));
        ASSERT_TRUE(ui::input::Click(*w->GetDlgItem(res::IDC_OPTIONS)));
        app.Pump();
        EXPECT_TRUE(app.User().Unexpected().empty());
        EXPECT_TRUE(app.User().Failures().empty());
    }
    std::string Ini() { return testing_support::ReadBytes(app.Dir().File("Tavolin.ini")); }
    int Stored(const char* key, int otherwise = -99) { return app.StoredInt("OPTION", key, otherwise); }
    settings::Settings& Settings() { return app.App().Settings(); }
};

ui::Window& Control(ui::Window& top, int id) {
    ui::Window* control = headless::FindControl(top, id);
    EXPECT_NE(control, nullptr) << "control " << id;
    return *control;
}
bool Checked(ui::Window& top, int id) { return Control(top, id).SendMessage(ui::BM_GETCHECK) != 0; }
bool Enabled(ui::Window& top, int id) { return Control(top, id).IsWindowEnabled(); }

// Each key's name in the order the file holds them, section by section ("[OPTION]" lines too).
std::vector<std::string> KeyOrder(const std::string& ini) {
    std::vector<std::string> names;
    std::istringstream lines(ini);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        names.push_back(line[0] == '[' ? line : line.substr(0, line.find('=')));
    }
    return names;
}

// What the placement page shows: for each control, whether it is enabled and checked.
struct Shown {
    int id;
    bool enabled;
    bool checked;
};

void ExpectShown(ui::Window& top, const std::vector<Shown>& expected, const std::string& when) {
    for (const Shown& s : expected) {
        EXPECT_EQ(Enabled(top, s.id), s.enabled) << when << ": enabled state of " << s.id;
        EXPECT_EQ(Checked(top, s.id), s.checked) << when << ": check of " << s.id;
    }
}

TEST(OptionsSheet, PlacementPageOpensWithTheDefaults) {
    Program p;
    p.OpenSheet({
        act::Do([](ui::Window& top) {
            EXPECT_EQ(top.GetWindowText(), "詳細設定");
            auto& sheet = dynamic_cast<ui::PropertySheet&>(top);
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
            std::vector<std::string> tabs;
            for (int i = 0; i < sheet.GetPageCount(); ++i) tabs.push_back(sheet.GetPage(i).Caption());
            EXPECT_EQ(tabs, (std::vector<std::string>{"壁紙リスト", "配置方法", "タスクトレイ", "ホットキー"}));
            EXPECT_EQ(sheet.m_pshFlags & ui::PSH_HASHELP, 0u);
            EXPECT_NE(sheet.m_pshFlags & ui::PSH_NOAPPLYNOW, 0u);
        }),
        act::SelectTab(1),
        act::Do([](ui::Window& top) {
            ExpectShown(top,
                        {{p2::IDC_CENTRE, true, false}, {p2::IDC_TILE, true, true}, {p2::IDC_CANCEL_ORDER, true, false},
                         {p2::IDC_DO_CONVERT, true, true}, {p2::IDC_FIT_TO_LARGER, true, true},
                         {p2::IDC_FIT_TO_SMALLER, true, true}, {p2::IDC_AUTO_SCROLL, true, true}},
                        "defaults");
            EXPECT_EQ(Control(top, p2::IDC_CANCEL_RATE).GetWindowText(), "75");
            EXPECT_TRUE(Enabled(top, p2::IDC_CANCEL_RATE));
        }),
        act::PressEscape(),
    });
}

// The enabling rules of the placement page, after opening and after each click.
TEST(OptionsSheet, PlacementPageEnablingRules) {
    struct Case {
        const char* settings;
        std::vector<int> clicks;
        std::vector<Shown> expected;
        bool rateEnabled;
    };
    const Case cases[] = {
        // Style 0: the check box goes, the edit and its text stay until a button is clicked.
        {"Style=0\r\n", {}, {{p2::IDC_CENTRE, true, true}, {p2::IDC_TILE, true, false}, {p2::IDC_CANCEL_ORDER, false, false}}, true},
        {"Style=0\r\n", {p2::IDC_CENTRE}, {{p2::IDC_CANCEL_ORDER, false, false}, {p2::IDC_CANCEL_RATE_TEXT, false, false}}, false},
        {"Style=0\r\n", {p2::IDC_TILE}, {{p2::IDC_CENTRE, true, false}, {p2::IDC_TILE, true, true}, {p2::IDC_CANCEL_ORDER, true, false}}, true},
        {"Style=1\r\nCancelOrder=1\r\n", {p2::IDC_CENTRE}, {{p2::IDC_CENTRE, true, true}, {p2::IDC_TILE, true, false}, {p2::IDC_CANCEL_ORDER, false, true}}, false},
        {"", {p2::IDC_CENTRE, p2::IDC_TILE}, {{p2::IDC_CANCEL_ORDER, true, false}, {p2::IDC_CANCEL_RATE_TEXT, true, false}}, true},
        // An unknown Style checks neither button and leaves the area rule offered.
        {"Style=7\r\n", {}, {{p2::IDC_CENTRE, true, false}, {p2::IDC_TILE, true, false}, {p2::IDC_CANCEL_ORDER, true, false}}, true},
        // Processing off keeps the methods' checks but takes them away; on again gives them back.
        {"", {p2::IDC_DO_CONVERT}, {{p2::IDC_DO_CONVERT, true, false}, {p2::IDC_FIT_TO_LARGER, false, true}, {p2::IDC_FIT_TO_SMALLER, false, true}, {p2::IDC_AUTO_SCROLL, false, true}}, true},
        {"DoConvert=0\r\n", {}, {{p2::IDC_FIT_TO_LARGER, false, true}, {p2::IDC_AUTO_SCROLL, false, true}}, true},
        {"DoConvert=0\r\n", {p2::IDC_DO_CONVERT}, {{p2::IDC_FIT_TO_LARGER, true, true}, {p2::IDC_AUTO_SCROLL, true, true}}, true},
        // The last checked processing method cannot be cleared.
        {"FitToLarger=0\r\nAutoScroll=0\r\n", {p2::IDC_FIT_TO_SMALLER}, {{p2::IDC_FIT_TO_SMALLER, true, true}}, true},
        {"AutoScroll=0\r\n", {p2::IDC_FIT_TO_SMALLER}, {{p2::IDC_FIT_TO_LARGER, true, true}, {p2::IDC_FIT_TO_SMALLER, true, false}}, true},
        {"FitToSmaller=0\r\nAutoScroll=0\r\n", {p2::IDC_FIT_TO_LARGER}, {{p2::IDC_FIT_TO_LARGER, true, true}}, true},
        {"FitToLarger=0\r\nFitToSmaller=0\r\n", {p2::IDC_AUTO_SCROLL}, {{p2::IDC_AUTO_SCROLL, true, true}}, true},
        {"", {p2::IDC_FIT_TO_LARGER, p2::IDC_FIT_TO_SMALLER, p2::IDC_AUTO_SCROLL}, {{p2::IDC_FIT_TO_LARGER, true, false}, {p2::IDC_FIT_TO_SMALLER, true, false}, {p2::IDC_AUTO_SCROLL, true, true}}, true},
        {"", {p2::IDC_CANCEL_ORDER}, {{p2::IDC_CANCEL_ORDER, true, true}, {p2::IDC_TILE, true, true}}, true},
    };
    for (const Case& c : cases) {
        Program p(c.settings);
        std::vector<headless::Action> script{act::SelectTab(1)};
        for (int id : c.clicks) script.push_back(act::Click(id));
        std::string when = std::string(c.settings) + " clicks " + std::to_string(c.clicks.size());
        script.push_back(act::Do([&](ui::Window& top) {
            ExpectShown(top, c.expected, when);
            EXPECT_EQ(Enabled(top, p2::IDC_CANCEL_RATE), c.rateEnabled) << when;
            EXPECT_EQ(Enabled(top, p2::IDC_CANCEL_RATE_TEXT), c.rateEnabled) << when;
            EXPECT_TRUE(Enabled(top, p2::IDC_CANCEL_RATE_SPIN)) << "the arrows are never disabled";
        }));
        script.push_back(act::PressEscape());
        p.OpenSheet(script);
    }
}

// Style as stored after OK: the index of the checked button, or -1 when none is; an unknown
// value on a page never shown goes back as it came.
TEST(OptionsSheet, StyleZeroAndUnknownStyles) {
    struct Case {
        const char* settings;
        bool showPage;
        std::vector<int> clicks;
        int stored;
    };
    const Case cases[] = {
        {"Style=0\r\n", true, {}, 0},
        {"Style=7\r\n", true, {}, -1},
        {"Style=7\r\n", true, {p2::IDC_TILE}, 1},
        {"Style=7\r\n", false, {}, 7},
        {"Style=1\r\n", true, {p2::IDC_CENTRE}, 0},
    };
    for (const Case& c : cases) {
        Program p(c.settings);
        std::vector<headless::Action> script;
        if (c.showPage) script.push_back(act::SelectTab(1));
        for (int id : c.clicks) script.push_back(act::Click(id));
        script.push_back(act::PressEnter());
        p.OpenSheet(script);
        EXPECT_EQ(p.Settings().Style, c.stored) << c.settings;
        EXPECT_EQ(p.Stored("Style"), c.stored) << c.settings;
    }
}

// A rate outside 20..100, or no number, keeps the user on the placement page with the
// standard message; the up-down steps only inside the range.
TEST(OptionsSheet, RangeErrorsKeepThePage) {
    Program p;
    p.OpenSheet({
        act::SelectTab(1),
        act::Type(p2::IDC_CANCEL_RATE, "19"),
        act::PressEnter(),
        act::Type(p2::IDC_CANCEL_RATE, "101"),
        act::SelectTab(0),
        act::Type(p2::IDC_CANCEL_RATE, "abc"),
        act::Click(ui::PropertySheet::kOkId),
        act::Do([](ui::Window& top) {
            auto& sheet = dynamic_cast<ui::PropertySheet&>(top);
            EXPECT_FALSE(sheet.IsModalEnded());
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
        }),
        act::Type(p2::IDC_CANCEL_RATE, "99"),
        act::StepUpDown(p2::IDC_CANCEL_RATE_SPIN, +1),
        act::StepUpDown(p2::IDC_CANCEL_RATE_SPIN, +1),
        act::Do([](ui::Window& top) { EXPECT_EQ(Control(top, p2::IDC_CANCEL_RATE).GetWindowText(), "100"); }),
        act::PressEnter(),
    });
    EXPECT_EQ(p.app.User().MessageBoxTexts(),
              (std::vector<std::string>{"20 から 100 までの整数を入力してください。",
                                        "20 から 100 までの整数を入力してください。", "整数を入力してください。"}));
    EXPECT_EQ(p.Settings().CancelRate, 100);
    EXPECT_EQ(p.Stored("CancelRate"), 100);
}

// Hot keys as entered in the controls and as stored: MOD_ flags against the controls' flags.
TEST(OptionsSheet, HotKeysBetweenControlsAndSettings) {
    struct Case {
        const char* settings;
        bool enter;  // enter `key` with `flags` into the first control; else only look
        unsigned key;
        unsigned flags;
        ui::WORD shown;  // the first control's value when the page opens
        int storedMod;
        int storedId;
    };
    const Case cases[] = {
        {"", true, kF5, ui::HOTKEYF_SHIFT, 0, 4, 116},
        {"", true, kF1, ui::HOTKEYF_CONTROL | ui::HOTKEYF_ALT, 0, 3, 112},
        {"HotKey1 Mod=6\r\nHotKey1 ID =65\r\n", false, 0, 0,
         static_cast<ui::WORD>('A' | ((ui::HOTKEYF_CONTROL | ui::HOTKEYF_SHIFT) << 8)), 6, 65},
        {"HotKey1 Mod=6\r\nHotKey1 ID =65\r\n", true, 0, 0, 0, 0, 0},  // cleared
        {"HotKey1 Mod=15\r\nHotKey1 ID =321\r\n", false, 0, 0, static_cast<ui::WORD>(0x41 | (7 << 8)), 7, 0x41},
    };
    for (const Case& c : cases) {
        Program p(c.settings);
        ui::WORD shown = 0xFFFF;
        std::string name;
        std::vector<headless::Action> script{
            act::SelectTab(3),
            act::Do([&](ui::Window& top) {
                shown = static_cast<ui::WORD>(Control(top, res::page4::IDC_HOTKEY1).SendMessage(ui::HKM_GETHOTKEY));
                name = ui::HotKeyName(shown);
            }),
        };
        if (c.enter) {
            script.push_back(act::SetHotKey(res::page4::IDC_HOTKEY1, static_cast<unsigned short>(c.key),
                                            static_cast<unsigned short>(c.flags)));
        }
        script.push_back(act::PressEnter());
        p.OpenSheet(script);
        if (!c.enter) {
            EXPECT_EQ(shown, c.shown) << c.settings;
        }
        EXPECT_EQ(p.Settings().HotKey1Mod, c.storedMod) << c.settings;
        EXPECT_EQ(p.Settings().HotKey1ID, c.storedId) << c.settings;
        EXPECT_EQ(p.Stored("HotKey1 Mod"), c.storedMod);
        EXPECT_EQ(p.Stored("HotKey1 ID "), c.storedId);
        if (std::string(c.settings).find("Mod=6") != std::string::npos && !c.enter) {
            EXPECT_EQ(name, "Ctrl + Shift + A");
        }
    }
}

// OK without a change writes all thirty keys, in their order, with the values they had, in one
// replace of the file, and shows nothing.
TEST(OptionsSheet, OkWithoutChangeWritesTheThirtyKeys) {
    Program p("Style=0\r\nCancelRate=40\r\nHotKey2 Mod=2\r\nHotKey2 ID =66\r\n");
    p.OpenSheet({act::PressEnter()});
    EXPECT_TRUE(p.app.User().MessageBoxTexts().empty());
    const std::vector<std::string> keys = KeyOrder(p.Ini());
    const std::vector<std::string> option{
        "[OPTION]", "Style", "CancelRate", "HotKey2 Mod", "HotKey2 ID ", "WatchDir", "RenewListOnStart",
        "AddlistStyle", "ReShuffle", "ChangeOnStart", "CancelOrder", "DoConvert", "FitToLarger", "FitToSmaller",
        "AutoScroll", "ToTaskTray", "HotKey1 Mod", "HotKey1 ID ", "HotKey3 Mod", "HotKey3 ID ", "HotKey4 Mod",
        "HotKey4 ID ", "HotKey5 Mod", "HotKey5 ID "};
    ASSERT_GE(keys.size(), option.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<long>(option.size())), option);
    auto filetype = std::find(keys.begin(), keys.end(), "[FILETYPE]");
    ASSERT_NE(filetype, keys.end());
    EXPECT_EQ(std::vector<std::string>(filetype, filetype + 8),
              (std::vector<std::string>{"[FILETYPE]", "BMP", "JPG", "JPEG", "GIF", "PNG", "HTML", "HTM"}));
    const std::map<std::string, int> values{
        {"Style", 0},    {"CancelRate", 40}, {"HotKey2 Mod", 2}, {"HotKey2 ID ", 66}, {"WatchDir", 1},
        {"AddlistStyle", 1}, {"DoConvert", 1}, {"AutoScroll", 1}, {"ToTaskTray", 0}, {"HotKey5 ID ", 0}};
    for (const auto& [key, value] : values) EXPECT_EQ(p.Stored(key.c_str()), value) << key;
    EXPECT_EQ(p.app.StoredInt("FILETYPE", "HTML", -1), 0);
    EXPECT_EQ(p.app.StoredInt("FILETYPE", "PNG", -1), 1);
    EXPECT_EQ(testing_support::CountTemporaryFiles(p.app.Dir().Path()), 0);
}

// The per-monitor check box is written only when OK changes it: a user who never touches it
// keeps the file the sheet wrote before it existed, one who clears it again stores 0.
TEST(OptionsSheet, PerMonitorIsWrittenOnlyWhenChanged) {
    struct Case {
        const char* settings;
        bool click;
        int stored;  // -99: the key is not in the file
        int held;
    };
    const Case cases[] = {
        {"", false, -99, 0},
        {"", true, 1, 1},
        {"PerMonitor=1\r\n", false, 1, 1},
        {"PerMonitor=1\r\n", true, 0, 0},
    };
    for (const Case& c : cases) {
        Program p(c.settings);
        std::vector<headless::Action> script{act::SelectTab(1)};
        script.push_back(act::Do([&](ui::Window& top) { EXPECT_EQ(Checked(top, p2::IDC_PER_MONITOR), c.held != c.click); }));
        if (c.click) script.push_back(act::Click(p2::IDC_PER_MONITOR));
        script.push_back(act::PressEnter());
        p.OpenSheet(std::move(script));
        EXPECT_EQ(p.Stored("PerMonitor"), c.stored) << c.settings << c.click;
        EXPECT_EQ(p.Settings().PerMonitor, c.held) << c.settings << c.click;
        EXPECT_TRUE(p.app.User().MessageBoxTexts().empty());
    }
}

// The folder-watching message comes once for a real change and not for a change undone.
TEST(OptionsSheet, WatchDirMessageOnlyForAChange) {
    struct Case {
        int clicks;
        std::vector<std::string> messages;
        int stored;
    };
    const Case cases[] = {{1, {kWatchDirMessage}, 0}, {2, {}, 1}, {0, {}, 1}};
    for (const Case& c : cases) {
        Program p;
        std::vector<headless::Action> script;
        for (int i = 0; i < c.clicks; ++i) script.push_back(act::Click(res::page1::IDC_WATCHDIR));
        script.push_back(act::PressEnter());
        p.OpenSheet(script);
        EXPECT_EQ(p.app.User().MessageBoxTexts(), c.messages) << c.clicks;
        EXPECT_EQ(p.Settings().WatchDir, c.stored);
        EXPECT_EQ(p.Stored("WatchDir"), c.stored);
    }
}

// Cancel, Esc and the close box change nothing, in the window or in the file, even after
// every page was visited and changed; the old hot keys come back.
TEST(OptionsSheet, CancelAfterChangesChangesNothing) {
    for (headless::Action close : {act::PressEscape(), act::PressCloseBox(), act::Click(ui::PropertySheet::kCancelId)}) {
        Program p("HotKey1 Mod=2\r\nHotKey1 ID =65\r\n");
        const std::string before = p.Ini();
        p.OpenSheet({
            act::Click(res::page1::IDC_WATCHDIR),
            act::Click(res::page1::IDC_BMP),
            act::SelectTab(1),
            act::Type(p2::IDC_CANCEL_RATE, "30"),
            act::Click(p2::IDC_CENTRE),
            act::SelectTab(2),
            act::Click(res::page3::IDC_TO_TASK_TRAY),
            act::SelectTab(3),
            act::SetHotKey(res::page4::IDC_HOTKEY1, kF5, ui::HOTKEYF_SHIFT),
            close,
        });
        EXPECT_EQ(p.Ini(), before);
        EXPECT_EQ(p.Settings().WatchDir, 1);
        EXPECT_EQ(p.Settings().BMP, 1);
        EXPECT_EQ(p.Settings().Style, 1);
        EXPECT_EQ(p.Settings().CancelRate, 75);
        EXPECT_EQ(p.Settings().ToTaskTray, 0);
        EXPECT_EQ(p.Settings().HotKey1Mod, 2);
        EXPECT_EQ(p.Settings().HotKey1ID, 65);
        EXPECT_TRUE(p.app.User().MessageBoxTexts().empty());
        EXPECT_TRUE(p.app.HotKeys().IsRegistered(p.w->Handle(), 1));
        EXPECT_TRUE(p.app.HotKeys().Press(kControl, 'A'));
        EXPECT_FALSE(p.app.HotKeys().Press(kShift, kF5));
    }
}

// OK without opening the hot key page keeps the hot keys; values of other pages still change.
TEST(OptionsSheet, AHotKeyPageNeverShownKeepsTheHotKeys) {
    Program p("HotKey3 Mod=5\r\nHotKey3 ID =120\r\n");
    p.OpenSheet({act::SelectTab(2), act::Click(res::page3::IDC_TO_TASK_TRAY), act::PressEnter()});
    EXPECT_EQ(p.Settings().HotKey3Mod, 5);
    EXPECT_EQ(p.Settings().HotKey3ID, 120);
    EXPECT_EQ(p.Stored("HotKey3 Mod"), 5);
    EXPECT_EQ(p.Stored("HotKey3 ID "), 120);
    EXPECT_EQ(p.Stored("ToTaskTray"), 1);
}

// While the sheet is open no hot key is registered, so a combination reaches the controls;
// after OK the new ones work and the old ones are free. The tray command opens the same sheet.
TEST(OptionsSheet, HotKeysAreLetGoWhileOpenAndTakenAgainAfter) {
    Program p("HotKey1 Mod=2\r\nHotKey1 ID =65\r\nHotKey2 Mod=2\r\nHotKey2 ID =66\r\n");
    EXPECT_EQ(p.app.HotKeys().RegisteredCount(), 2u);
    size_t whileOpen = 99;
    p.app.User().OnPropertySheet({
        act::Do([&](ui::Window&) { whileOpen = p.app.HotKeys().RegisteredCount(); }),
        act::SelectTab(3),
        act::SetHotKey(res::page4::IDC_HOTKEY1, kF5, ui::HOTKEYF_SHIFT),
        act::PressEnter(),
    });
    p.w->PostMessage(ui::WM_COMMAND, ui::MakeWParam(static_cast<ui::WORD>(res::ID_SETTINGS), 0));
    p.app.Pump();
    EXPECT_EQ(whileOpen, 0u);
    EXPECT_EQ(p.app.HotKeys().RegisteredCount(), 2u);
    EXPECT_FALSE(p.app.HotKeys().Press(kControl, 'A'));
    EXPECT_TRUE(p.app.HotKeys().Press(kShift, kF5));
    EXPECT_TRUE(p.app.HotKeys().Press(kControl, 'B'));
    EXPECT_TRUE(p.app.User().MessageBoxTexts().empty());
}

// The tray's 設定 while the sheet is open opens no second sheet, whose OK would undo the first's.
TEST(OptionsSheet, OneSheetAtATime) {
    Program p;
    p.OpenSheet({
        act::Click(res::page1::IDC_RESHUFFLE),
        act::Do([&](ui::Window&) {
            p.w->PostMessage(ui::WM_COMMAND, ui::MakeWParam(static_cast<ui::WORD>(res::ID_SETTINGS), 0));
        }),
        act::Do([](ui::Window& top) { EXPECT_EQ(top.GetWindowText(), "詳細設定"); }),
        act::PressEnter(),
    });
    EXPECT_EQ(p.Stored("ReShuffle"), 1);
}

// Hot keys that are stored but cannot work are named in one message after OK, with the
// reason; the values are stored all the same. Cancel says nothing.
TEST(OptionsSheet, HotKeysThatCannotWorkAreToldOnce) {
    Program p;
    p.app.HotKeys().TakeByOtherProgram(kControl | kShift, 'S');
    p.app.HotKeys().KeepForSystem(kControl | kAlt, kF1);
    p.OpenSheet({
        act::SelectTab(3),
        act::SetHotKey(res::page4::IDC_HOTKEY1, kF1, ui::HOTKEYF_CONTROL | ui::HOTKEYF_ALT),
        act::SetHotKey(res::page4::IDC_HOTKEY1 + 2, 'S', ui::HOTKEYF_CONTROL | ui::HOTKEYF_SHIFT),
        act::SetHotKey(res::page4::IDC_HOTKEY1 + 4, kF5, ui::HOTKEYF_ALT),
        act::PressEnter(),
    });
    EXPECT_EQ(p.app.User().MessageBoxTexts(),
              (std::vector<std::string>{"次のホットキーは働きません（設定は保存されました）。\n"
                                        "次の壁紙 (Ctrl + Alt + F1): システムが画面の切り替えに使うため、押しても届きません\n"
                                        "タイマー停止 (Ctrl + Shift + S): ほかのプログラムが使っています"}));
    EXPECT_EQ(p.Stored("HotKey1 Mod"), int(kControl | kAlt));
    EXPECT_EQ(p.Stored("HotKey1 ID "), int(kF1));
    EXPECT_EQ(p.Stored("HotKey3 Mod"), int(kControl | kShift));
    EXPECT_EQ(p.Stored("HotKey3 ID "), int('S'));
    EXPECT_TRUE(p.app.HotKeys().Press(kAlt, kF5));

    p.OpenSheet({act::PressEscape()});
    EXPECT_EQ(p.app.User().MessageBoxTexts().size(), 1u);
}

// Every value of every page travels to the window and the file on OK.
TEST(OptionsSheet, EveryPageValueIsTakenOver) {
    Program p;
    p.OpenSheet({
        act::Click(res::page1::IDC_RENEW_ON_START),
        act::Click(res::page1::IDC_ADD_SORTED),
        act::Click(res::page1::IDC_HTML),
        act::Click(res::page1::IDC_GIF),
        act::Click(res::page1::IDC_RESHUFFLE),
        act::Click(res::page1::IDC_CHANGE_ON_START),
        act::SelectTab(1),
        act::Click(p2::IDC_CANCEL_ORDER),
        act::Click(p2::IDC_AUTO_SCROLL),
        act::Type(p2::IDC_CANCEL_RATE, "55"),
        act::Click(p2::IDC_DO_CONVERT),
        act::SelectTab(2),
        act::Click(res::page3::IDC_TO_TASK_TRAY),
        act::PressEnter(),
    });
    const std::map<std::string, std::pair<int settings::Settings::*, int>> expected{
        {"RenewListOnStart", {&settings::Settings::RenewListOnStart, 1}}, {"AddlistStyle", {&settings::Settings::AddlistStyle, 0}},
        {"ReShuffle", {&settings::Settings::ReShuffle, 1}},               {"ChangeOnStart", {&settings::Settings::ChangeOnStart, 1}},
        {"CancelOrder", {&settings::Settings::CancelOrder, 1}},           {"AutoScroll", {&settings::Settings::AutoScroll, 0}},
        {"CancelRate", {&settings::Settings::CancelRate, 55}},            {"DoConvert", {&settings::Settings::DoConvert, 0}},
        {"ToTaskTray", {&settings::Settings::ToTaskTray, 1}},             {"FitToLarger", {&settings::Settings::FitToLarger, 1}},
    };
    for (const auto& [key, member] : expected) {
        EXPECT_EQ(p.Settings().*member.first, member.second) << key;
        EXPECT_EQ(p.Stored(key.c_str()), member.second) << key;
    }
    EXPECT_EQ(p.Settings().HTML, 1);
    EXPECT_EQ(p.Settings().GIF, 0);
    EXPECT_EQ(p.app.StoredInt("FILETYPE", "HTML", -1), 1);
    EXPECT_EQ(p.app.StoredInt("FILETYPE", "GIF", -1), 0);
}

}  // namespace

namespace {

// "ログイン時に起動する" on the task tray page: OK with it checked writes the autostart entry
// that runs this program, OK with it cleared takes the entry away, Cancel does neither; the
// box shows what the entry says each time the sheet opens, and Tavolin.ini never holds it.
TEST(OptionsSheet, StartAtLoginWritesAndRemovesTheAutostartEntry) {
    Program p;
    const std::string entry = "autostart/tavolin.desktop";
    std::vector<bool> shown;
    const auto look = act::Do([&](ui::Window& top) { shown.push_back(Checked(top, res::page3::IDC_START_AT_LOGIN)); });
    p.OpenSheet({act::SelectTab(2), look, act::Click(res::page3::IDC_START_AT_LOGIN), act::PressEscape()});
    EXPECT_FALSE(p.app.Dir().Exists(entry)) << "Cancel";

    p.OpenSheet({act::SelectTab(2), look, act::Click(res::page3::IDC_START_AT_LOGIN), act::PressEnter()});
    ASSERT_TRUE(p.app.Dir().Exists(entry));
    EXPECT_NE(p.app.Dir().Read(entry).find("\nExec=" + p.app.Dir().File("tavolin") + "\n"), std::string::npos)
        << p.app.Dir().Read(entry);
    const std::vector<std::string> keys = KeyOrder(p.Ini());

    p.OpenSheet({act::SelectTab(2), look, act::Click(res::page3::IDC_START_AT_LOGIN), act::PressEnter()});
    EXPECT_FALSE(p.app.Dir().Exists(entry));
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(KeyOrder(p.Ini()), keys) << "no key of its own in Tavolin.ini";
    EXPECT_TRUE(p.app.User().MessageBoxTexts().empty());
}

// An entry that starts another copy of the program shows unchecked, and an OK that leaves the
// box so leaves the entry alone.
TEST(OptionsSheet, AnAutostartEntryOfAnotherCopyIsLeftAlone) {
    Program p;
    const std::string other = "[Desktop Entry]\nType=Application\nExec=/usr/bin/tavolin\n";
    p.app.Dir().Write("autostart/tavolin.desktop", other);
    bool checked = true;
    p.OpenSheet({act::SelectTab(2),
                 act::Do([&](ui::Window& top) { checked = Checked(top, res::page3::IDC_START_AT_LOGIN); }),
                 act::PressEnter()});
    EXPECT_FALSE(checked);
    EXPECT_EQ(p.app.Dir().Read("autostart/tavolin.desktop"), other);
}

// An entry that cannot be written is said so; the settings are stored all the same.
TEST(OptionsSheet, AnAutostartEntryThatCannotBeWrittenIsToldOf) {
    Program p;
    p.app.Dir().Write("autostart", "a file where the folder should be");
    p.OpenSheet({act::SelectTab(2), act::Click(res::page3::IDC_TO_TASK_TRAY), act::Click(res::page3::IDC_START_AT_LOGIN),
                 act::PressEnter()});
    ASSERT_EQ(p.app.User().MessageBoxTexts().size(), 1u);
    EXPECT_EQ(p.app.User().MessageBoxTexts()[0].rfind("ログイン時の起動を設定できませんでした\n", 0), 0u)
        << p.app.User().MessageBoxTexts()[0];
    EXPECT_EQ(p.Stored("ToTaskTray"), 1);
}

}  // namespace
