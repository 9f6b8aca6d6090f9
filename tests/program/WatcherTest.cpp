// The folder watcher in the program, with scripted batches: the order of the records, the
// steps after each batch, the subtree switch, gaps and lost changes, start and end.

#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramFixture.h"
#include "base/IniFile.h"
#include "res/Resources.h"
#include "res/Texts.h"

namespace {

using platform::ChangeAction;
using platform::DirectoryChange;
using testing_support::ListBoxOf;
using testing_support::ListItems;
using testing_support::TestApp;
namespace fs = std::filesystem;

// A program whose folder "walls" holds the files and whose list names the listed ones.
struct Fixture {
    TestApp app;
    // Initialised from app, so it must stay declared after app: members are built in declaration
    // order, and moving it up would read a TestApp not yet constructed.
    std::string root = app.Dir().File("walls");
    CWallpaperDlg* w = nullptr;

    // Writes the scene before the program starts: each name in onDisk becomes a one-byte file
    // under walls, each name in listed a full-path line of walllist.txt, main goes into [MAIN] and
    // options into [OPTION] after AddlistStyle=0. A main that is given must end in \r\n, since it
    // is joined straight to the [OPTION] header.
    Fixture(const std::vector<std::string>& onDisk, const std::vector<std::string>& listed, const std::string& options = "",
            const std::string& main = "") {
        fs::create_directories(root);
        for (const std::string& name : onDisk) app.Dir().Write("walls/" + name, "x");
        std::string list;
        // For example {"a.jpg"} gives root + "/a.jpg\r\n"; ListFileOf builds the same form, so the
        // list file can be compared byte for byte.
        for (const std::string& name : listed) list += P(name) + "\r\n";
        app.Dir().Write("walllist.txt", list);
        app.Dir().Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + root + "\r\n" + main + "[OPTION]\r\nAddlistStyle=0\r\n" + options);
    }
    // The retry interval is set right after the program begins and before pumping, so failed
    // attempts to open the folder repeat within milliseconds; the pump then waits until startup
    // has completed.
    CWallpaperDlg& Start() {
        w = &app.BeginProgram();
        app.App().Watcher().SetRetryInterval(std::chrono::milliseconds(10));
        app.PumpUntil([&] { return app.StartupComplete(); });
        return *w;
    }
    std::string P(const std::string& name) const { return root + "/" + name; }
    std::vector<std::string> Ps(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(P(name));
        return paths;
    }
    // Hands the batch to the watcher and waits until it has been carried out.
    void Deliver(std::vector<DirectoryChange> batch) {
        app.Watches().Deliver(root, std::move(batch));
        Settle();
    }
    // Both conditions are needed: no batch left undelivered means the watcher has taken it, and
    // Waiting means it is back in its wait, so the pump does not stop while a taken batch is still
    // being carried out.
    void Settle() { app.PumpUntil([&] { return app.Watches().Undelivered() == 0 && app.Watches().Waiting(); }); }
    // The count the program saved under [MAIN] wallSum, or -1 when the key is missing.
    int WallSum() { return base::IniFile(app.Dir().File("Tavolin.ini")).GetInt("MAIN", "wallSum", -1); }
    std::string ListFileOf(const std::vector<std::string>& paths) const {
        std::string file;
        for (const std::string& path : paths) file += path + "\r\n";
        return file;
    }
};

// Run once with watching on and once with it off; no folder may be opened before the pump lets the
// list finish loading, and with WatchDir=1 the one opened folder is root, watched without its
// subtree because SUBFOLDER=0.
TEST(Watcher, StartsOnceTheListIsLoadedOnTheFolderOfTheField) {
    for (int watchDir : {1, 0}) {
        Fixture f({"a.jpg"}, {"a.jpg"}, "WatchDir=" + std::to_string(watchDir) + "\r\n", "SUBFOLDER=0\r\n");
        f.app.BeginProgram();
        EXPECT_TRUE(f.app.Watches().OpenedFolders().empty()) << "not while the list loads";
        f.app.PumpUntil([&] { return f.app.StartupComplete(); });
        EXPECT_EQ(f.app.App().Watcher().IsRunning(), watchDir == 1);
        if (watchDir == 1) {
            f.Settle();
            EXPECT_EQ(f.app.Watches().OpenedFolders(), (std::vector<std::string>{f.root}));
            EXPECT_EQ(f.app.Watches().Subtrees().front(), false);
        }
    }
}

// One scripted scene: the names listed at start, the batches delivered one after another, and the
// names the list must hold afterwards, in list order.
struct Case {
    const char* what;
    std::vector<std::string> listed;
    std::vector<std::vector<DirectoryChange>> batches;
    std::vector<std::string> expected;
};

TEST(Watcher, CarriesOutTheRecordsOfEachBatchInOrder) {
    using A = ChangeAction;
    const std::vector<std::string> abc = {"a.jpg", "b.jpg", "c.jpg"};
    // The fixture's AddlistStyle=0 puts additions in sorted place ("added, sorted in": a, b, c),
    // while a new name right after its old name takes the old entry's place ("renamed in place":
    // a, z, c, not sorted).
    const Case cases[] = {
        {"added, sorted in", {"a.jpg", "c.jpg"}, {{{A::Added, "b.jpg"}}}, abc},
        {"added when listed", {"a.jpg"}, {{{A::Added, "a.jpg"}}}, {"a.jpg"}},
        {"added twice", {"c.jpg"}, {{{A::Added, "a.jpg"}, {A::Added, "a.jpg"}}}, {"a.jpg", "c.jpg"}},
        {"renamed over a listed name", abc, {{{A::RenamedOldName, "b.jpg"}, {A::RenamedNewName, "c.jpg"}}},
         {"a.jpg", "c.jpg"}},
        {"replaced by a rename over it", abc, {{{A::Added, ".b.jpg.part"}, {A::RenamedOldName, ".b.jpg.part"},
                                               {A::RenamedNewName, "b.jpg"}}}, abc},
        {"a subfolder's file", {"a.jpg"}, {{{A::Added, "sub/b.png"}}}, {"a.jpg", "sub/b.png"}},
        {"not a wallpaper", abc, {{{A::Added, "d.txt"}, {A::Removed, "a.txt"}}}, abc},
        {"removed, whole name only", {"a.jpg.png", "a.jpg"}, {{{A::Removed, "a.jpg"}}}, {"a.jpg.png"}},
        {"removed, case counts", {"a.jpg", "c.jpg"}, {{{A::Removed, "A.jpg"}}}, {"a.jpg", "c.jpg"}},
        {"modified", abc, {{{A::Modified, "a.jpg"}}}, abc},
        {"renamed in place", abc, {{{A::RenamedOldName, "b.jpg"}, {A::RenamedNewName, "z.jpg"}}}, {"a.jpg", "z.jpg", "c.jpg"}},
        {"renamed, last entry", abc, {{{A::RenamedOldName, "c.jpg"}, {A::RenamedNewName, "d.jpg"}}}, {"a.jpg", "b.jpg", "d.jpg"}},
        {"renamed to another type", abc, {{{A::RenamedOldName, "b.jpg"}, {A::RenamedNewName, "b.txt"}}}, {"a.jpg", "c.jpg"}},
        {"renamed from another type", {"c.jpg"}, {{{A::RenamedOldName, "x.tmp"}, {A::RenamedNewName, "d.jpg"}}}, {"c.jpg", "d.jpg"}},
        {"renamed, old name unlisted", {"a.jpg", "c.jpg"}, {{{A::RenamedOldName, "u.jpg"}, {A::RenamedNewName, "b.jpg"}}}, abc},
        {"new name not right after the old", abc,
         {{{A::RenamedOldName, "b.jpg"}, {A::Added, "note.txt"}, {A::RenamedNewName, "y.jpg"}}}, {"a.jpg", "c.jpg", "y.jpg"}},
        {"new name in the next batch", abc, {{{A::RenamedOldName, "b.jpg"}}, {{A::RenamedNewName, "y.jpg"}}},
         {"a.jpg", "c.jpg", "y.jpg"}},
        {"an earlier rename does not place a later new name", abc,
         {{{A::RenamedOldName, "c.jpg"}, {A::RenamedNewName, "d.jpg"}, {A::RenamedOldName, "x.tmp"}, {A::RenamedNewName, "c2.jpg"}}},
         {"a.jpg", "b.jpg", "c2.jpg", "d.jpg"}},
        {"a name that cannot be stored", abc, {{{A::Added, "two\nlines.jpg"}}}, abc},
        {"in order: added then removed", {"a.jpg"}, {{{A::Added, "b.jpg"}, {A::Removed, "b.jpg"}}}, {"a.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built with nothing, then given the case's list; each listed name is also put on disk,
        // since the steps after a batch drop listed paths whose file is missing, as the next test
        // shows.
        Fixture f({}, {});
        f.app.Dir().Write("walllist.txt", f.ListFileOf(f.Ps(c.listed)));
        for (const std::string& name : c.listed) f.app.Dir().Write("walls/" + name, "x");
        CWallpaperDlg& w = f.Start();
        // Each batch is settled before the next is delivered, so a rename split over two batches
        // meets its old name already carried out.
        for (const auto& batch : c.batches) f.Deliver(batch);
        // All four views of the list must agree: the list box, the count field, walllist.txt and
        // wallSum.
        EXPECT_EQ(ListItems(w), f.Ps(c.expected));
        EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_COUNT), std::to_string(c.expected.size()));
        EXPECT_EQ(f.app.Dir().Read("walllist.txt"), f.ListFileOf(f.Ps(c.expected)));
        EXPECT_EQ(f.WallSum(), static_cast<int>(c.expected.size()));
    }
}

// Only note.txt, which no step takes, is delivered; the refresh of the fields, the rewrite of the
// list file and the saved count must still follow.
TEST(Watcher, TheStepsAfterABatchRunAlsoWhenNoRecordPassed) {
    Fixture f({"a.jpg"}, {"a.jpg", "gone.jpg"}, "", "wallSum=99\r\n");
    CWallpaperDlg& w = f.Start();
    f.app.App().List().SetCurrent(7);  // shown only by the next refresh of the fields
    f.Deliver({{ChangeAction::Added, "note.txt"}});
    EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_CURRENT), "7");
    // Was 99; now 1, as gone.jpg, listed but absent from the folder, was dropped and the count
    // saved.
    EXPECT_EQ(f.WallSum(), 1);
    EXPECT_EQ(f.app.Dir().Read("walllist.txt"), f.ListFileOf(f.Ps({"a.jpg"})));
}

// wallNum=2 points at c.jpg in a, b, c, d. Removing a.jpg and b.jpg and sorting 0.jpg in leaves
// 0.jpg, c.jpg, d.jpg, and the current index stays 2, in memory and in the settings file.
TEST(Watcher, RemovalsBeforeTheCurrentEntryKeepItsIndex) {
    Fixture f({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, "", "wallNum=2\r\n");
    CWallpaperDlg& w = f.Start();
    f.Deliver({{ChangeAction::Removed, "a.jpg"}, {ChangeAction::Removed, "b.jpg"}, {ChangeAction::Added, "0.jpg"}});
    EXPECT_EQ(f.app.App().List().Current(), 2);
    EXPECT_EQ(base::IniFile(f.app.Dir().File("Tavolin.ini")).GetInt("MAIN", "wallNum", -1), 2);
    EXPECT_EQ(ListItems(w), f.Ps({"0.jpg", "c.jpg", "d.jpg"}));
}

// Each entry of Subtrees is one wait and the subtree flag it used: the first two used SUBFOLDER=1,
// the wait after x.txt used 0 and the one after y.txt used 1, so the setting is read anew for
// every wait.
TEST(Watcher, TheSubfolderSettingIsTakenAnewForEveryWait) {
    Fixture f({}, {}, "", "SUBFOLDER=1\r\n");
    f.Start();
    f.Settle();
    f.app.App().Settings().SUBFOLDER = 0;
    f.Deliver({{ChangeAction::Added, "x.txt"}});
    f.app.App().Settings().SUBFOLDER = 1;
    f.Deliver({{ChangeAction::Added, "y.txt"}});
    EXPECT_EQ(f.app.Watches().Subtrees(), (std::vector<bool>{true, true, false, true}));
}

// gone.jpg is listed but not on disk and n.jpg is on disk but not listed, so a renewal from the
// folder can be told apart from carrying out the records.
TEST(Watcher, LostChangesRenewTheListSilently) {
    Fixture f({"a.jpg", "b.jpg", "n.jpg"}, {"a.jpg", "gone.jpg"});
    CWallpaperDlg& w = f.Start();
    f.Deliver({{ChangeAction::Added, "b.jpg"}, {ChangeAction::EventsLost, ""}, {ChangeAction::Added, "later.jpg"}});
    // The record before the gap is carried out; what came after it is known only from the
    // folder: gone.jpg is gone, n.jpg is new, and later.jpg does not exist.
    EXPECT_EQ(ListItems(w), f.Ps({"a.jpg", "b.jpg", "n.jpg"}));
    EXPECT_EQ(f.app.Dir().Read("walllist.txt"), f.ListFileOf(f.Ps({"a.jpg", "b.jpg", "n.jpg"})));
    EXPECT_EQ(f.WallSum(), 3);
    EXPECT_TRUE(f.app.User().MessageBoxTexts().empty());
}

// While the folder is refused, the program keeps trying to open it without touching the settings,
// the list file or the list.
TEST(Watcher, AFolderThatCannotBeOpenedChangesNothingUntilItCanBe) {
    Fixture f({"a.jpg"}, {"a.jpg"});
    f.app.Watches().RefuseOpening(f.root, true);
    CWallpaperDlg& w = f.Start();
    std::string settings = f.app.Dir().Read("Tavolin.ini");
    std::string list = f.app.Dir().Read("walllist.txt");
    f.app.PumpUntil([&] { return f.app.Watches().OpenAttempts() >= 3; });
    EXPECT_EQ(f.app.Dir().Read("Tavolin.ini"), settings);
    EXPECT_EQ(f.app.Dir().Read("walllist.txt"), list);
    EXPECT_EQ(ListItems(w), f.Ps({"a.jpg"}));

    // Back again, with a file that came meanwhile.
    f.app.Dir().Write("walls/b.jpg", "x");
    f.app.Watches().RefuseOpening(f.root, false);
    // Once the folder opens, the list is renewed from it, so b.jpg, written while the folder was
    // refused, appears without any batch.
    f.app.PumpUntil([&] { return ListItems(w).size() == 2 && f.app.Watches().Waiting(); });
    EXPECT_EQ(ListItems(w), f.Ps({"a.jpg", "b.jpg"}));
    f.Deliver({{ChangeAction::Added, "c.jpg"}});
    EXPECT_EQ(ListItems(w), f.Ps({"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_TRUE(f.app.User().MessageBoxTexts().empty());
}

// AddlistStyle=2 makes each addition show kAddStyleError and add nothing, while the records around
// it are still carried out: the removal of a.jpg empties the list.
TEST(Watcher, AnAddStyleErrorIsShownForEachFileAndTheBatchGoesOn) {
    Fixture f({"a.jpg"}, {"a.jpg"});
    f.app.Dir().Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + f.root + "\r\n[OPTION]\r\nAddlistStyle=2\r\n");
    CWallpaperDlg& w = f.Start();
    f.Deliver({{ChangeAction::Added, "b.jpg"}, {ChangeAction::Removed, "a.jpg"}, {ChangeAction::Added, "c.jpg"}});
    EXPECT_EQ(f.app.User().MessageBoxTexts(),
              (std::vector<std::string>{res::text::kAddStyleError, res::text::kAddStyleError}));
    EXPECT_TRUE(ListItems(w).empty());
    EXPECT_EQ(f.app.Dir().Read("walllist.txt"), "");
}

// A long run of additions or removals is done in one pass; it must give what the same records
// one by one give (the additions going to random places after the current entry), and add no
// path the list holds already.
TEST(Watcher, ABurstEndsAsTheSameRecordsOneByOne) {
    std::vector<std::string> listed;
    for (int i = 0; i < 50; ++i) listed.push_back("e" + std::to_string(i) + ".jpg");
    std::vector<DirectoryChange> burst;
    // Every seventh name, i = 0, 7, ..., 98, is .txt: 15 names no step takes, leaving 85 new .jpg
    // files.
    for (int i = 0; i < 100; ++i) burst.push_back({ChangeAction::Added, "n" + std::to_string(i) + (i % 7 ? ".jpg" : ".txt")});
    burst.push_back({ChangeAction::Added, "e1.jpg"});  // listed before the burst
    burst.push_back({ChangeAction::Added, "n1.jpg"});  // listed by the burst
    // 34 removals, n0 to n99 in steps of three; n0, n21, n42, n63 and n84 were .txt, so 29 listed
    // paths go.
    for (int i = 0; i < 100; i += 3) burst.push_back({ChangeAction::Removed, "n" + std::to_string(i) + ".jpg"});
    // 30 removals, e0 to e58; e50 to e58 were never listed, so 25 listed paths go.
    for (int i = 0; i < 60; i += 2) burst.push_back({ChangeAction::Removed, "e" + std::to_string(i) + ".jpg"});
    burst.push_back({ChangeAction::Added, "last.jpg"});

    std::vector<std::vector<std::string>> lists;
    std::vector<int> selections;
    for (bool oneByOne : {false, true}) {
        Fixture f(listed, listed);
        // wallNum=10 sets the current entry, and AddlistStyle=1 sends additions to random places
        // after it.
        f.app.Dir().Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + f.root + "\r\nwallNum=10\r\n[OPTION]\r\nAddlistStyle=1\r\n");
        CWallpaperDlg& w = f.Start();
        f.Settle();
        // Seeded after startup has settled and before the first record, so both runs draw the same
        // random places for the same additions.
        f.app.App().Random().Seed(7);
        if (oneByOne) {
            for (const DirectoryChange& change : burst) f.Deliver({change});
        } else {
            f.Deliver(burst);
        }
        EXPECT_EQ(w.GetDlgItemText(res::IDC_EDIT_COUNT), std::to_string(ListItems(w).size()));
        EXPECT_EQ(f.app.Dir().Read("walllist.txt"), f.ListFileOf(ListItems(w)));
        std::vector<std::string> names;
        for (const std::string& path : ListItems(w)) names.push_back(path.substr(f.root.size() + 1));
        lists.push_back(names);
        selections.push_back(ListBoxOf(w).GetCurSel());
    }
    // 50 listed + 85 new .jpg - 29 - 25 + last.jpg = 82; the repeated Added records of e1.jpg and
    // n1.jpg add nothing.
    EXPECT_EQ(lists[0].size(), 50u + 85u - 29u - 25u + 1u);
    EXPECT_EQ(lists[0], lists[1]);
    EXPECT_EQ(selections[0], selections[1]);
}

// Ending the dialog must stop the watcher and wait for it; a batch delivered afterwards then
// leaves the list file as it was.
TEST(Watcher, TheEndOfTheProgramStopsAndJoinsTheWatcher) {
    Fixture f({"a.jpg"}, {"a.jpg"});
    CWallpaperDlg& w = f.Start();
    f.Settle();
    w.EndDialog(ui::IDCANCEL);
    f.app.WaitForProgramEnd();
    EXPECT_FALSE(f.app.App().Watcher().IsRunning());
    // A batch that comes now finds no watcher and changes nothing.
    f.app.Watches().Deliver(f.root, {{ChangeAction::Removed, "a.jpg"}});
    f.app.Pump();
    EXPECT_EQ(f.app.Dir().Read("walllist.txt"), f.ListFileOf(f.Ps({"a.jpg"})));
}

}  // namespace
