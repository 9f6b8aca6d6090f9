/*
 * Tests for renewing the list with the main window's renew button. Each test creates files under a
 * "walls" folder, writes walllist.txt naming some of them, and writes a settings file that points
 * WallDir at that folder. It then starts the program. Renew registers a handler for the report
 * dialog before clicking, so the handler runs inside the pump that follows the click. The tests
 * compare the report, the main list box, the in-memory list, the stored wallSum, the count box and
 * the rewritten list file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramFixture.h"
#include "res/RenewListTemplate.h"
#include "res/Resources.h"
#include "ui/Input.h"
#include "ui/ListBox.h"

namespace {

using testing_support::ListItems;
using testing_support::TestApp;
namespace act = headless::act;
namespace fs = std::filesystem;

// A program whose list names the given files of its folder "walls".
struct Fixture {
    TestApp app;
    std::string root;
    CWallpaperDlg* w = nullptr;
    // Listed names need not exist on disk; each becomes root + "/" + name followed by CR LF. The
    // options text is appended right after AddlistStyle=0, so lines such as
    // "RenewListOnStart=1\r\n" fall in the [OPTION] section.
    Fixture(const std::vector<std::string>& onDisk, const std::vector<std::string>& listed, const std::string& options = "") {
        root = app.Dir().File("walls");
        fs::create_directories(root);
        for (const std::string& name : onDisk) app.Dir().Write("walls/" + name, "x");
        std::string list;
        for (const std::string& name : listed) list += root + "/" + name + "\r\n";
        app.Dir().Write("walllist.txt", list);
        app.Dir().Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + root + "\r\n[OPTION]\r\nAddlistStyle=0\r\n" + options);
    }
    // Keeps the window so that Renew can click its button; call this before Renew, because w is
    // null until then.
    CWallpaperDlg& Start() { return *(w = &app.StartProgram()); }
    std::string P(const std::string& name) const { return root + "/" + name; }
    std::vector<std::string> Ps(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(P(name));
        return paths;
    }
    // Presses "リスト更新" and returns what the report's two lists showed (empty when none showed).
    std::pair<std::vector<std::string>, std::vector<std::string>> Renew() {
        // Stays as two empty lists when no report dialog opens; that is how the tests recognise
        // "no report".
        std::pair<std::vector<std::string>, std::vector<std::string>> shown;
        // The handler is registered before the click so it is ready when the dialog opens. It
        // copies both list boxes and then presses OK.
        app.User().OnDialog(res::IDD_RENEWLIST, {act::Do([&](ui::Window& top) {
                                                    shown.first = ui::ListBox(headless::FindControl(top, res::IDC_LIST_ADDED)).GetAllTexts();
                                                    shown.second = ui::ListBox(headless::FindControl(top, res::IDC_LIST_REMOVED)).GetAllTexts();
                                                }),
                                                act::Click(ui::IDOK)});
        EXPECT_TRUE(ui::input::Click(*w->GetDlgItem(res::IDC_RENEW)));
        app.Pump();
        return shown;
    }
};

// The file lists gone2 before gone1, so the report keeps that order. Added names come in the order
// the folder is scanned, so they are sorted before comparison.
TEST(Renewal, ReportsRemovedInFileOrderAndAddedInFoundOrder) {
    Fixture f({"keep.jpg", "new1.png", "sub/new2.gif"}, {"gone2.jpg", "keep.jpg", "gone1.jpg"});
    CWallpaperDlg& w = f.Start();
    auto [added, removed] = f.Renew();
    EXPECT_EQ(removed, f.Ps({"gone2.jpg", "gone1.jpg"}));
    std::vector<std::string> sortedAdded = added;
    std::sort(sortedAdded.begin(), sortedAdded.end());
    EXPECT_EQ(sortedAdded, f.Ps({"new1.png", "sub/new2.gif"}));
    EXPECT_EQ(ListItems(w), f.Ps({"keep.jpg", "new1.png", "sub/new2.gif"})) << "added by sorted insertion";
    EXPECT_EQ(f.app.App().List().Count(), 3);
    EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_COUNT), "3");
    EXPECT_EQ(f.app.StoredInt("MAIN", "wallSum", -1), 3);
    EXPECT_EQ(f.app.Dir().Read("walllist.txt"), f.P("keep.jpg") + "\r\n" + f.P("new1.png") + "\r\n" + f.P("sub/new2.gif") + "\r\n");
}

// When one side has no entries it shows a single "なし" line, not an empty list box.
TEST(Renewal, AnEmptySideShowsNone) {
    {
        Fixture f({"a.jpg", "b.jpg"}, {"a.jpg"});
        f.Start();
        auto [added, removed] = f.Renew();
        EXPECT_EQ(added, f.Ps({"b.jpg"}));
        EXPECT_EQ(removed, (std::vector<std::string>{"なし"}));
    }
    {
        Fixture f({"a.jpg"}, {"a.jpg", "b.jpg"});
        f.Start();
        auto [added, removed] = f.Renew();
        EXPECT_EQ(added, (std::vector<std::string>{"なし"}));
        EXPECT_EQ(removed, f.Ps({"b.jpg"}));
    }
}

// With nothing to report, only a message box appears. The list file is still rewritten, which
// turns the LF-only line into CR LF.
TEST(Renewal, NothingChangedSaysSoAndStillWritesTheFiles) {
    Fixture f({"a.jpg"}, {"a.jpg"});
    CWallpaperDlg& w = f.Start();
    f.app.Dir().Write("walllist.txt", f.P("a.jpg") + "\n");  // LF only: rewritten with CR LF
    auto [added, removed] = f.Renew();
    EXPECT_TRUE(added.empty() && removed.empty()) << "no report dialog";
    EXPECT_EQ(f.app.User().MessageBoxTexts(), (std::vector<std::string>{"ファイルの更新はありません"}));
    EXPECT_EQ(f.app.Dir().Read("walllist.txt"), f.P("a.jpg") + "\r\n");
    EXPECT_EQ(f.app.StoredInt("MAIN", "wallSum", -1), 1);
    EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_COUNT), "1");
}

// b.jpg is listed but missing, and c.jpg exists but is unlisted. After start the list is a, c, and
// no message box has appeared, so the renewal ran with no report.
TEST(Renewal, AtStartItRunsSilentlyBeforeTheFirstApply) {
    Fixture f({"a.jpg", "c.jpg"}, {"a.jpg", "b.jpg"}, "RenewListOnStart=1\r\n");
    CWallpaperDlg& w = f.Start();
    EXPECT_TRUE(f.app.User().MessageBoxTexts().empty());
    EXPECT_EQ(ListItems(w), f.Ps({"a.jpg", "c.jpg"}));
    EXPECT_EQ(f.app.StoredInt("MAIN", "wallSum", -1), 2);
    EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_COUNT), "2");
}

// GIF is switched off on the live settings after start, so b.gif is removed even though it exists.
// a.jpg.png shares a prefix with the missing a.jpg and must not be removed along with it.
TEST(Renewal, RemovesExactlyTheVanishedEntryAndDisabledTypes) {
    Fixture f({"a.jpg.png", "b.gif", "c.png"}, {"a.jpg.png", "a.jpg", "b.gif", "c.png"});
    CWallpaperDlg& w = f.Start();
    f.app.App().Settings().GIF = 0;  // as the options would set it
    auto [added, removed] = f.Renew();
    EXPECT_EQ(removed, f.Ps({"a.jpg", "b.gif"}));
    EXPECT_EQ(ListItems(w), f.Ps({"a.jpg.png", "c.png"})) << "a.jpg.png begins with a.jpg but stays";
    EXPECT_EQ(added, (std::vector<std::string>{"なし"}));
}

TEST(Renewal, DuplicatesOfAMissingFileEachRemoveOneEntry) {
    Fixture f({"a.jpg"}, {"a.jpg", "a.jpg"});
    CWallpaperDlg& w = f.Start();
    f.app.Dir().Write("walllist.txt", f.P("a.jpg") + "\r\n" + f.P("a.jpg") + "\r\n" + f.P("x.jpg") + "\r\n" + f.P("x.jpg") + "\r\n");
    // Rebuild makes the in-memory list match the file just written, with both x.jpg entries
    // missing from disk.
    f.app.App().List().Rebuild(f.Ps({"a.jpg", "a.jpg", "x.jpg", "x.jpg"}));
    auto [added, removed] = f.Renew();
    EXPECT_EQ(removed, f.Ps({"x.jpg", "x.jpg"}));
    EXPECT_EQ(ListItems(w), f.Ps({"a.jpg", "a.jpg"})) << "duplicates of a file that exists stay";
}

TEST(Renewal, AnUnreadableListChangesNothingAndTellsTheUser) {
    Fixture f({"a.jpg", "b.jpg"}, {"a.jpg"});
    CWallpaperDlg& w = f.Start();
    // A directory takes the place of the list file, so reading it fails. The message then carries
    // the path on its second line.
    fs::remove(f.app.Dir().File("walllist.txt"));
    fs::create_directory(f.app.Dir().File("walllist.txt"));
    auto [added, removed] = f.Renew();
    EXPECT_TRUE(added.empty() && removed.empty());
    EXPECT_EQ(f.app.User().MessageBoxTexts(),
              (std::vector<std::string>{"壁紙リストファイルを読み込めませんでした\n" + f.app.Dir().File("walllist.txt")}));
    EXPECT_EQ(ListItems(w), f.Ps({"a.jpg"}));
}

}  // namespace
