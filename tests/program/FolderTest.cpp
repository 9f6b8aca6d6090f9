/*
 * Checks how files are recognised as wallpaper by their extension, how a folder is walked for
 * them, and how a folder is chosen and registered through the picker, both at first start and
 * through Browse. Each test builds its files under the TestApp's own folder, sometimes through the
 * shared Tree layout. It queues the scripted user's actions with OnFileDialog or OnPropertySheet
 * before the dialog opens, then starts or drives the program. The results are read back from the
 * list control, the message box texts, the stored INI keys and walllist.txt.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramFixture.h"
#include "res/FolderDialogTemplate.h"
#include "res/OptionPageTemplates.h"
#include "res/Resources.h"
#include "ui/FileDialog.h"
#include "ui/Input.h"
#include "settings/Settings.h"
#include "wallist/WallpaperFile.h"
#include "wallist/FolderWalk.h"

namespace {

using testing_support::ListItems;
using testing_support::TestApp;
namespace act = headless::act;
namespace fs = std::filesystem;

TEST(FileTypes, OnlyTheLastExtensionOfTheNameCounts) {
    struct Case {
        const char* path;
        bool expected;
    };
    // The default Settings enable bmp, jpg, jpeg, gif and png, but not htm, html or jpe, as the
    // cases show.
    const settings::FileTypes defaults = settings::Settings{}.EnabledFileTypes();
    const Case cases[] = {
        {"/w/a.jpg", true},        {"/w/A.JPG", true},          {"/w/b.Jpeg", true},
        {"/w/two.dots.png", true}, {"/w/archive.tar.jpg", true}, {"/w/photo.jpg.bak", false},
        {"/w/noext", false},       {"/w/text.txt", false},       {"/w.jpg/noext", false},
        {"/w/page.htm", false},    {"/w/page.html", false},      {"/w/.png", true},
        {"/w/a.gif", true},        {"/w/a.bmp", true},           {"/w/a.jpe", false},
    };
    // Only the text after the last dot of the file name is compared, and case is ignored:
    // "/w.jpg/noext" fails because a dot in a folder name does not count, and "/w/.png" passes
    // because a name that is only an extension still matches.
    for (const Case& c : cases) EXPECT_EQ(wallist::IsWallpaperFile(c.path, defaults), c.expected) << c.path;

    settings::FileTypes pages = defaults;
    // FileTypes is indexed through FileTypeIndex of the key. The page types count for any nonzero
    // value, but the picture types count only for exactly 1, so JPG=2 turns jpg off.
    pages[settings::FileTypeIndex("HTM")] = 1;
    EXPECT_TRUE(wallist::IsWallpaperFile("/w/page.HTM", pages));
    EXPECT_FALSE(wallist::IsWallpaperFile("/w/page.html", pages)) << "htm on does not admit html";
    pages[settings::FileTypeIndex("HTML")] = 2;
    EXPECT_TRUE(wallist::IsWallpaperFile("/w/page.html", pages)) << "html counts for any value but 0";
    pages[settings::FileTypeIndex("JPG")] = 2;
    EXPECT_FALSE(wallist::IsWallpaperFile("/w/a.jpg", pages)) << "the picture types count only for 1";
}

// A tree with subfolders, a link back up, a folder named like an image and an odd name.
struct Tree {
    // Builds walls/ with b.jpg, A.png, notes.txt, sub/d.bmp, sub/deeper/c.gif and a file whose
    // name holds a line break. It also adds a folder named folder.jpg and a link sub/loop that
    // points back at walls itself.
    explicit Tree(testing_support::TempDir& dir) : root(dir.File("walls")) {
        dir.Write("walls/b.jpg", "x");
        dir.Write("walls/A.png", "x");
        dir.Write("walls/notes.txt", "x");
        dir.Write("walls/sub/deeper/c.gif", "x");
        dir.Write("walls/sub/d.bmp", "x");
        dir.Write("walls/line\nbreak.jpg", "x");
        fs::create_directories(root + "/folder.jpg");
        fs::create_directory_symlink(root, root + "/sub/loop");
    }
    std::string root;
};

TEST(FolderScan, WalksSubfoldersOnceAndSkipsWhatTheListCannotHold) {
    TestApp app;
    Tree tree(app.Dir());
    std::vector<std::string> visited;
    // With subfolders on, every file is passed on, including notes.txt, because type filtering is
    // left to the caller. Folders are entered rather than reported. The walk order is not fixed,
    // so the results are sorted before they are compared.
    wallist::WalkFolder(tree.root, true, [&](const std::string& path) { visited.push_back(path); });
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, (std::vector<std::string>{tree.root + "/A.png", tree.root + "/b.jpg", tree.root + "/notes.txt",
                                                 tree.root + "/sub/d.bmp", tree.root + "/sub/deeper/c.gif"}))
        << "the link back to the top is not entered again; a name with a line break is left out";

    visited.clear();
    // Without subfolders, folder.jpg and sub come through as plain entries because they are not
    // entered. The name with a line break is still left out here too.
    wallist::WalkFolder(tree.root, false, [&](const std::string& path) { visited.push_back(path); });
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, (std::vector<std::string>{tree.root + "/A.png", tree.root + "/b.jpg", tree.root + "/folder.jpg",
                                                 tree.root + "/notes.txt", tree.root + "/sub"}));

    visited.clear();
    // A folder that does not exist yields no callbacks at all.
    wallist::WalkFolder(app.Dir().File("missing"), true, [&](const std::string& path) { visited.push_back(path); });
    EXPECT_TRUE(visited.empty());
}

// The scan keeps to the folder: pictures a link leads to outside it are not the folder's, and a
// link to a folder inside it lists that folder's pictures once, under one of its names.
TEST(FolderScan, FollowsNoLinkOutOfTheFolder) {
    TestApp app;
    app.Dir().Write("walls/a.jpg", "x");
    app.Dir().Write("walls/sub/b.jpg", "x");
    app.Dir().Write("elsewhere/o.jpg", "x");
    const std::string root = app.Dir().File("walls");
    // These cover an absolute link out of the folder, a relative link out from one level down, a
    // link to the file system root, and a link to a folder inside the root.
    fs::create_directory_symlink(app.Dir().File("elsewhere"), root + "/out");
    fs::create_directory_symlink("../../elsewhere", root + "/sub/relativeOut");
    fs::create_directory_symlink("/", root + "/everything");
    fs::create_directory_symlink(root + "/sub", root + "/shortcut");
    std::vector<std::string> visited;
    wallist::WalkFolder(root, true, [&](const std::string& path) { visited.push_back(path); });
    std::sort(visited.begin(), visited.end());
    ASSERT_EQ(visited.size(), 2u) << testing::PrintToString(visited);
    EXPECT_EQ(visited[0], root + "/a.jpg");
    // Only one name for sub's picture may appear, but which one depends on the order the walk
    // reaches sub and shortcut.
    EXPECT_TRUE(visited[1] == root + "/sub/b.jpg" || visited[1] == root + "/shortcut/b.jpg") << visited[1];
}

// Links into the kernel's pseudo file systems, or such a folder chosen itself, are never walked:
// /proc alone would give hundreds of thousands of volatile names.
TEST(FolderScan, NeverEntersKernelPseudoFileSystems) {
    TestApp app;
    app.Dir().Write("walls/a.jpg", "x");
    std::string root = app.Dir().File("walls");
    for (const char* target : {"/proc", "/sys", "/dev", "/proc/self"}) {
        // Each link is named "to" plus the target's last component, so "/proc/self" gives "toself"
        // and "/proc" gives "toproc".
        fs::create_directory_symlink(target, root + "/to" + fs::path(target).filename().string());
    }
    std::vector<std::string> visited;
    wallist::WalkFolder(root, true, [&](const std::string& path) { visited.push_back(path); });
    EXPECT_EQ(visited, (std::vector<std::string>{root + "/a.jpg"}));
    for (const char* chosen : {"/proc", "/sys", "/dev"}) {
        for (bool subfolders : {true, false}) {
            visited.clear();
            // Here the pseudo file system is the folder passed in itself, and it must be refused
            // with subfolders both on and off.
            wallist::WalkFolder(chosen, subfolders, [&](const std::string& path) { visited.push_back(path); });
            EXPECT_TRUE(visited.empty()) << chosen << " gave " << visited.size() << " names";
        }
    }
}

// The pointer on (or off) the picker's Open button.
headless::Action PointerOnOpen(TestApp& app, bool on) {
    // The action captures app by reference, so it must run while the TestApp is alive. It places
    // the Open button at the rectangle {500, 400, 560, 420} for the fake cursor, then moves the
    // pointer to (560, 420) for on or (10, 10) for off.
    return act::Do([&app, on](ui::Window& top) {
        ui::Window* open = headless::FindControl(top, ui::IDOK);
        app.Cursor().PlaceControl(open->Handle(), {500, 400, 560, 420});
        app.Cursor().MoveTo(on ? ui::Point{560, 420} : ui::Point{10, 10});
    });
}

// Opens the folder in the picker and presses Open on it with the pointer on the button.
std::vector<headless::Action> ChooseFolder(TestApp& app, const std::string& folder, std::vector<headless::Action> before = {}) {
    // The caller's actions run first, while the picker is still on its starting folder. Then the
    // folder is opened, the pointer is put on Open, and Open is clicked.
    std::vector<headless::Action> actions = std::move(before);
    actions.push_back(act::OpenFolder(folder));
    actions.push_back(PointerOnOpen(app, true));
    actions.push_back(act::Click(ui::IDOK));
    return actions;
}

TEST(Registration, FirstStartAsksForTheFolderAndBuildsTheList) {
    TestApp app;
    Tree tree(app.Dir());
    // Besides checking the picker's captions and its hidden file type controls, this turns GIF
    // off. That leaves three entries: notes.txt is filtered out, c.gif is now disabled, the
    // line-break name is skipped, and the loop is not followed.
    app.User().OnFileDialog(ChooseFolder(app, tree.root, {
        act::Do([](ui::Window& top) {
            auto& picker = static_cast<ui::FileDialog&>(top);
            EXPECT_EQ(top.GetWindowText(), "壁紙フォルダの選択");
            EXPECT_FALSE(picker.GetStandardControl(ui::kFileTypeComboId)->IsWindowVisible());
            EXPECT_FALSE(picker.GetStandardControl(ui::kFileTypeLabelId)->IsWindowVisible());
            EXPECT_EQ(picker.GetStandardControl(ui::kFolderLabelId)->GetWindowText(), "フォルダの場所");
            EXPECT_EQ(picker.GetStandardControl(ui::kFileNameLabelId)->GetWindowText(), "選択中のフォルダ名");
            EXPECT_EQ(picker.AppendedDialog()->IsDlgButtonChecked(res::IDC_CHECK_SUBFOLDER), 1);
            EXPECT_EQ(picker.AppendedDialog()->IsDlgButtonChecked(res::IDC_CHECK_HTML), 0);
        }),
        act::Check(res::IDC_CHECK_GIF, false),
    }));
    CWallpaperDlg& w = app.StartProgram(TestApp::Folder::FirstStart);
    EXPECT_EQ(ListItems(w), (std::vector<std::string>{tree.root + "/A.png", tree.root + "/b.jpg", tree.root + "/sub/d.bmp"}));
    // Exactly one message box appears, and its text carries the registered count, 3.
    EXPECT_EQ(app.User().MessageBoxTexts(), (std::vector<std::string>{"3枚のファイルを登録しました"}));
    EXPECT_EQ(app.App().Settings().WallDir, tree.root);
    EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_WALLDIR), tree.root);
    EXPECT_EQ(app.App().Settings().GIF, 0);
    EXPECT_EQ(app.StoredString("MAIN", "WallDir", ""), tree.root);
    EXPECT_EQ(app.StoredInt("FILETYPE", "GIF", -1), 0);
    EXPECT_EQ(app.StoredInt("FILETYPE", "BMP", -1), 1);
    EXPECT_EQ(app.StoredInt("MAIN", "SUBFOLDER", -1), 1);
    EXPECT_EQ(app.StoredInt("MAIN", "wallSum", -1), 3);
    EXPECT_EQ(app.StoredInt("MAIN", "wallNum", -1), 0);
    // Each path in walllist.txt ends in CRLF, the last one included.
    EXPECT_EQ(app.Dir().Read("walllist.txt"), tree.root + "/A.png\r\n" + tree.root + "/b.jpg\r\n" + tree.root + "/sub/d.bmp\r\n");
    EXPECT_TRUE(w.IsWindowVisible());
}

TEST(Registration, FirstStartCancelledEndsTheProgramWritingNothing) {
    TestApp app;
    app.User().OnFileDialog({act::PressEscape()});
    // BeginProgram is used instead of StartProgram because the program is expected to end on its
    // own, which WaitForProgramEnd then waits for.
    CWallpaperDlg& w = app.BeginProgram(TestApp::Folder::FirstStart);
    app.WaitForProgramEnd();
    EXPECT_FALSE(w.IsCreated());
    EXPECT_FALSE(app.Dir().Exists("Tavolin.ini"));
    EXPECT_FALSE(app.Dir().Exists("walllist.txt"));
}

TEST(Registration, OpenTakesTheFolderOnlyWithThePointerOnTheButton) {
    TestApp app;
    Tree tree(app.Dir());
    std::string sub = tree.root + "/sub";
    // With the pointer off Open, clicking it only reopens the folder. Selecting a file leaves the
    // name box on the folder. Confirming "sub" enters sub, and only the later click with the
    // pointer on Open takes it.
    app.User().OnFileDialog({
        act::OpenFolder(tree.root),
        PointerOnOpen(app, false),
        act::Click(ui::IDOK),  // Enter or Open elsewhere: the folder opens again, the picker stays
        act::SelectEntry("b.jpg"),
        act::Do([&](ui::Window& top) {
            EXPECT_EQ(headless::FindControl(top, ui::kFileNameBoxId)->GetWindowText(), tree.root)
                << "the name box keeps showing the folder, not the file clicked";
        }),
        act::ConfirmEntry("sub"),
        PointerOnOpen(app, true),
        act::Click(ui::IDOK),
    });
    CWallpaperDlg& w = app.StartProgram(TestApp::Folder::FirstStart);
    EXPECT_EQ(app.App().Settings().WallDir, sub);
    // The link inside leads back up to the top, out of the chosen folder: it is not followed.
    EXPECT_EQ(ListItems(w), (std::vector<std::string>{sub + "/d.bmp", sub + "/deeper/c.gif"}));
}

TEST(Registration, ConfirmingAFileTakesItsFolderAndTheChoices) {
    TestApp app;
    Tree tree(app.Dir());
    // Confirming a file ends the picker with that file's folder, and with the subfolder box as the
    // user left it, unchecked.
    app.User().OnFileDialog({act::OpenFolder(tree.root), act::Check(res::IDC_CHECK_SUBFOLDER, false), act::ConfirmEntry("b.jpg")});
    CWallpaperDlg& w = app.StartProgram(TestApp::Folder::FirstStart);
    EXPECT_EQ(app.App().Settings().WallDir, tree.root);
    EXPECT_EQ(app.App().Settings().SUBFOLDER, 0);
    // With subfolders off, sub is not a picture name and notes.txt is filtered out, so only the
    // three names ending in an enabled extension remain.
    EXPECT_EQ(ListItems(w), (std::vector<std::string>{tree.root + "/A.png", tree.root + "/b.jpg", tree.root + "/folder.jpg"}))
        << "without subfolders a folder named like an image counts as one";
}

// The case table shows the restart notice appears only when the folder or the subfolder choice
// changed while watching is on. WatchDir=0 suppresses it even for another folder.
TEST(Registration, BrowseCancelChangesNothingAndTheRestartNoticeFollowsItsRule) {
    struct Case {
        const char* what;
        const char* settings;
        bool chooseOther;
        bool toggleSubfolders;
        bool notice;
    };
    const Case cases[] = {
        {"cancel", "", false, false, false},
        {"same folder, subfolders changed", "", false, true, true},
        {"other folder", "", true, false, true},
        {"other folder without watching", "[OPTION]\r\nWatchDir=0\r\n", true, false, false},
    };
    for (const Case& c : cases) {
        TestApp app;
        Tree tree(app.Dir());
        app.Dir().Write("Tavolin.ini", std::string("[MAIN]\r\nWallDir=") + tree.root + "\r\n" + c.settings);
        app.Dir().Write("walllist.txt", tree.root + "/b.jpg\r\n");
        CWallpaperDlg& w = app.StartProgram();
        std::string target = c.chooseOther ? tree.root + "/sub" : tree.root;
        // In the toggle case the same folder is chosen with the subfolder box unchecked. The
        // first-start test shows that box is checked by default, so the setting changes. The
        // other-folder case leaves the box checked.
        bool cancel = !c.chooseOther && !c.toggleSubfolders;
        app.User().OnFileDialog(cancel ? std::vector<headless::Action>{act::PressEscape()}
                                       : ChooseFolder(app, target, {act::Check(res::IDC_CHECK_SUBFOLDER, !c.toggleSubfolders)}));
        ASSERT_TRUE(ui::input::Click(*w.GetDlgItem(res::IDC_BROWSE)));
        // Pump runs the queued picker script and whatever message boxes follow the Browse click.
        app.Pump();
        const auto& texts = app.User().MessageBoxTexts();
        bool noticeShown = std::find(texts.begin(), texts.end(), "変更後のフォルダの監視はTavolinの再起動後に有効になります") != texts.end();
        EXPECT_EQ(noticeShown, c.notice) << c.what;
        if (cancel) {
            EXPECT_TRUE(texts.empty()) << c.what;
            EXPECT_EQ(ListItems(w), (std::vector<std::string>{tree.root + "/b.jpg"})) << c.what;
            EXPECT_EQ(app.Dir().Read("walllist.txt"), tree.root + "/b.jpg\r\n") << c.what;
        }
        // In every case, cancel included, the group caption must match the SUBFOLDER setting as it
        // stands after Browse.
        std::string caption = app.App().Settings().SUBFOLDER ? "壁紙フォルダ - (サブフォルダを含む)" : "壁紙フォルダ - (サブフォルダを含まない)";
        EXPECT_EQ(w.GetDlgItemText(res::IDC_GROUP_FOLDER), caption) << c.what;
    }
}

// Each file type keeps its own key, check boxes and extension through every way it travels:
// Tavolin.ini read at start, the filter, the picker's boxes in and out, the FILETYPE key the
// registration writes, the options page's boxes in and out and the key the sheet writes.
TEST(FileTypes, EachTypeHasItsKeyCheckBoxesAndExtension) {
    // Each row ties an INI key under FILETYPE to its extension, its picker box id, its options
    // page box id and the matching Settings member.
    struct Row {
        const char* key;
        const char* extension;
        int pickerBox;
        int pageBox;
        int settings::Settings::*member;
    };
    const Row rows[] = {
        {"BMP", ".bmp", res::IDC_CHECK_BMP, res::page1::IDC_BMP, &settings::Settings::BMP},
        {"JPG", ".jpg", res::IDC_CHECK_JPG, res::page1::IDC_JPG, &settings::Settings::JPG},
        {"JPEG", ".jpeg", res::IDC_CHECK_JPEG, res::page1::IDC_JPEG, &settings::Settings::JPEG},
        {"GIF", ".gif", res::IDC_CHECK_GIF, res::page1::IDC_GIF, &settings::Settings::GIF},
        {"PNG", ".png", res::IDC_CHECK_PNG, res::page1::IDC_PNG, &settings::Settings::PNG},
        {"HTML", ".html", res::IDC_CHECK_HTML, res::page1::IDC_HTML, &settings::Settings::HTML},
        {"HTM", ".htm", res::IDC_CHECK_HTM, res::page1::IDC_HTM, &settings::Settings::HTM},
    };
    constexpr int kRows = static_cast<int>(std::size(rows));
    // The ids (as idOf gives them from a row) of the type boxes that are checked in `top`.
    auto checkedBoxes = [&rows](ui::Window& top, auto idOf) {
        std::vector<int> checked;
        for (const Row& r : rows) {
            ui::Window* box = headless::FindControl(top, idOf(r));
            if (box != nullptr && box->SendMessage(ui::BM_GETCHECK) != 0) checked.push_back(idOf(r));
        }
        return checked;
    };
    for (int i = 0; i < kRows; ++i) {
        const Row& row = rows[i];
        // The modulo wraps the last row (HTM) around to BMP, so every type is swapped both out and
        // in once.
        const Row& next = rows[(i + 1) % kRows];
        TestApp app;
        std::string settings = "[FILETYPE]\r\n";
        // Rows are compared by address, so exactly one key is written as 1. For example, for the
        // row JPG the file reads BMP=0, JPG=1, JPEG=0 and so on.
        for (const Row& r : rows) settings += std::string(r.key) + "=" + (&r == &row ? "1" : "0") + "\r\n";
        app.Dir().Write("Tavolin.ini", settings);
        for (const Row& r : rows) app.Dir().Write(std::string("walls/a") + r.extension, "x");
        CWallpaperDlg& w = app.StartProgram();

        for (const Row& r : rows) {
            EXPECT_EQ(app.App().Settings().*r.member, &r == &row ? 1 : 0) << row.key << ": member " << r.key;
            // With only that type on, only a file of that type's extension is accepted. This holds
            // for the page types too, since their value 1 is nonzero.
            EXPECT_EQ(wallist::IsWallpaperFile("/w/a" + std::string(r.extension), app.App().Settings().EnabledFileTypes()),
                      &r == &row)
                << row.key << ": " << r.extension;
        }

        // The picker shows this type alone; the user swaps it for the next one.
        app.User().OnFileDialog(ChooseFolder(app, app.Dir().File("walls"), {
            act::Do([&](ui::Window& top) {
                auto& picker = static_cast<ui::FileDialog&>(top);
                EXPECT_EQ(checkedBoxes(*picker.AppendedDialog(), [](const Row& r) { return r.pickerBox; }),
                          std::vector<int>{row.pickerBox}) << row.key;
            }),
            act::Check(row.pickerBox, false),
            act::Check(next.pickerBox, true),
        }));
        ASSERT_TRUE(ui::input::Click(*w.GetDlgItem(res::IDC_BROWSE)));
        app.Pump();
        // After the swap the list holds only the next type's file, which shows the picker's boxes
        // reached both the filter and the FILETYPE keys.
        EXPECT_EQ(ListItems(w), (std::vector<std::string>{app.Dir().File(std::string("walls/a") + next.extension)}))
            << row.key;
        EXPECT_EQ(app.StoredInt("FILETYPE", row.key, -1), 0) << row.key;
        EXPECT_EQ(app.StoredInt("FILETYPE", next.key, -1), 1) << row.key;

        // The options page shows the next type alone; the user swaps back.
        app.User().OnPropertySheet({
            act::Do([&](ui::Window& top) {
                // The page must show the next type alone, so registration must have updated
                // Settings before the sheet was opened.
                EXPECT_EQ(checkedBoxes(top, [](const Row& r) { return r.pageBox; }), std::vector<int>{next.pageBox})
                    << row.key;
            }),
            act::Click(next.pageBox),
            act::Click(row.pageBox),
            act::PressEnter(),
        });
        ASSERT_TRUE(ui::input::Click(*w.GetDlgItem(res::IDC_OPTIONS)));
        app.Pump();
        // An empty Failures list means every scripted action found its control and ran.
        EXPECT_TRUE(app.User().Failures().empty()) << row.key;
        for (const Row& r : rows) {
            const int expected = &r == &row ? 1 : 0;
            EXPECT_EQ(app.App().Settings().*r.member, expected) << row.key << ": member " << r.key;
            EXPECT_EQ(app.StoredInt("FILETYPE", r.key, -1), expected) << row.key << ": key " << r.key;
        }
    }
}

TEST(Registration, AnEmptyFolderRegistersNoFiles) {
    TestApp app;
    fs::create_directories(app.Dir().File("empty"));
    app.User().OnFileDialog(ChooseFolder(app, app.Dir().File("empty")));
    CWallpaperDlg& w = app.StartProgram(TestApp::Folder::FirstStart);
    EXPECT_TRUE(ListItems(w).empty());
    EXPECT_EQ(app.User().MessageBoxTexts(), (std::vector<std::string>{"0枚のファイルを登録しました"}));
    // With no entries, walllist.txt is written empty, with no trailing CRLF.
    EXPECT_EQ(app.Dir().Read("walllist.txt"), "");
    EXPECT_EQ(app.StoredInt("MAIN", "wallSum", -1), 0);
}

TEST(Registration, AFolderWhosePathHoldsALineBreakIsRefused) {
    TestApp app;
    Tree tree(app.Dir());
    fs::create_directories(app.Dir().File("odd\nname"));
    // Two picker scripts are queued. The first chooses a folder with a line break in its path,
    // which is refused with a message box, and the second runs when the picker opens again.
    app.User().OnFileDialog(ChooseFolder(app, app.Dir().File("odd\nname")));
    app.User().OnFileDialog(ChooseFolder(app, tree.root));
    app.StartProgram(TestApp::Folder::FirstStart);
    EXPECT_EQ(app.User().MessageBoxTexts(),
              (std::vector<std::string>{"このフォルダは登録できません", "4枚のファイルを登録しました"}));
    EXPECT_EQ(app.App().Settings().WallDir, tree.root);
}

}  // namespace
