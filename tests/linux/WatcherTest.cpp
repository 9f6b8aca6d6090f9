// The folder watcher of the whole program on inotify, with real files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>

#include "ProgramFixture.h"
#include "TestImages.h"
#include "platform/linux/InotifyWatch.h"
#include "res/Resources.h"

namespace {

using testing_support::ListItems;
using testing_support::TestApp;
namespace fs = std::filesystem;

// A file whose arrival shows that every change made before it has been carried out: inotify
// reports in order, and a batch is carried out whole before the next.
constexpr const char* kMarker = "zz-marker.jpg";

// The program watching its folder "walls" on inotify, with the list sorted as files come in.
struct Fixture {
    linuxfs::InotifyWatchFactory inotify;
    TestApp app{&inotify};
    std::string root = app.Dir().File("walls");
    CWallpaperDlg* w = nullptr;
    int markers = 0;

    enum class Start { Now, Later };

    Fixture(const std::vector<std::string>& onDisk, const std::vector<std::string>& listed, int subfolder = 1,
            Start start = Start::Now) {
        fs::create_directories(root);
        for (const std::string& name : onDisk) Write(name);
        std::string list;
        for (const std::string& name : listed) list += P(name) + "\r\n";
        app.Dir().Write("walllist.txt", list);
        app.Dir().Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + root + "\r\nSUBFOLDER=" + std::to_string(subfolder) +
                                           "\r\n[OPTION]\r\nAddlistStyle=0\r\n");
        if (start == Start::Now) StartProgram();
    }
    void StartProgram() {
        w = &app.BeginProgram();
        app.App().Watcher().SetRetryInterval(std::chrono::milliseconds(50));
        app.PumpUntil([&] { return app.StartupComplete(); });
    }
    std::string P(const std::string& name) const { return root + "/" + name; }
    std::vector<std::string> Ps(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(P(name));
        return paths;
    }
    void Write(const std::string& name) { app.Dir().Write("walls/" + name, "x"); }
    // Waits until everything done to the folder so far has reached the list; returns the list
    // without the markers.
    std::vector<std::string> Settled() {
        std::string marker = std::to_string(++markers) + kMarker;
        Write(marker);
        app.PumpUntil([&] { return testing_support::ListBoxOf(*w).FindStringExact(-1, P(marker)) >= 0; });
        std::vector<std::string> items;
        for (const std::string& item : ListItems(*w)) {
            if (item.find(kMarker) == std::string::npos) items.push_back(item);
        }
        return items;
    }
};

struct Case {
    const char* what;
    std::vector<std::string> onDisk;
    std::vector<std::string> listed;
    int subfolder;
    std::function<void(Fixture&)> change;
    std::vector<std::string> expected;
};

void Move(Fixture& f, const std::string& from, const std::string& to) { fs::rename(f.app.Dir().File(from), f.app.Dir().File(to)); }

TEST(Watcher, CarriesTheFolderChangesIntoTheList) {
    const std::vector<std::string> ac = {"a.jpg", "c.jpg"};
    const Case cases[] = {
        {"new jpg", ac, ac, 1, [](Fixture& f) { f.Write("b.jpg"); }, {"a.jpg", "b.jpg", "c.jpg"}},
        {"new txt", ac, ac, 1, [](Fixture& f) { f.Write("b.txt"); }, ac},
        {"delete", ac, ac, 1, [](Fixture& f) { fs::remove(f.P("a.jpg")); }, {"c.jpg"}},
        {"delete a name differing in case", {"a.jpg", "A.jpg", "c.jpg"}, ac, 1, [](Fixture& f) { fs::remove(f.P("A.jpg")); }, ac},
        {"delete leaves the entry the name begins", {"a.jpg.png", "a.jpg"}, {"a.jpg.png", "a.jpg"}, 1,
         [](Fixture& f) { fs::remove(f.P("a.jpg")); }, {"a.jpg.png"}},
        {"rename in place", ac, ac, 1, [](Fixture& f) { Move(f, "walls/a.jpg", "walls/z.jpg"); }, {"z.jpg", "c.jpg"}},
        {"rename to txt", ac, ac, 1, [](Fixture& f) { Move(f, "walls/a.jpg", "walls/a.txt"); }, {"c.jpg"}},
        {"rename from txt", {"a.txt", "c.jpg"}, {"c.jpg"}, 1, [](Fixture& f) { Move(f, "walls/a.txt", "walls/d.jpg"); },
         {"c.jpg", "d.jpg"}},
        {"rename of an unlisted image", {"a.jpg", "c.jpg", "u.jpg"}, ac, 1,
         [](Fixture& f) { Move(f, "walls/u.jpg", "walls/b.jpg"); }, {"a.jpg", "b.jpg", "c.jpg"}},
        {"file moved in", ac, ac, 1,
         [](Fixture& f) {
             f.app.Dir().Write("b.jpg", "x");
             Move(f, "b.jpg", "walls/b.jpg");
         },
         {"a.jpg", "b.jpg", "c.jpg"}},
        {"folder moved in", ac, ac, 1,
         [](Fixture& f) {
             f.app.Dir().Write("pack/p.jpg", "x");
             Move(f, "pack", "walls/pack");
         },
         ac},
        {"subfolder file, SUBFOLDER 0", {"a.jpg", "c.jpg", "sub/keep.txt"}, ac, 0, [](Fixture& f) { f.Write("sub/y.png"); }, ac},
        {"subfolder file, SUBFOLDER 1", {"a.jpg", "c.jpg", "sub/keep.txt"}, ac, 1, [](Fixture& f) { f.Write("sub/y.png"); },
         {"a.jpg", "c.jpg", "sub/y.png"}},
        {"new subfolder then a file in it", ac, ac, 1,
         [](Fixture& f) {
             fs::create_directories(f.P("new"));
             f.Write("new/n.jpg");
         },
         {"a.jpg", "c.jpg", "new/n.jpg"}},
        {"subfolder moved out keeps its entries", {"a.jpg", "sub/s.jpg"}, {"a.jpg", "sub/s.jpg"}, 1,
         [](Fixture& f) { Move(f, "walls/sub", "away"); }, {"a.jpg", "sub/s.jpg"}},
        // How editors, downloaders and rsync save: a temporary name renamed over the picture.
        {"a picture replaced by a rename over it", ac, ac, 1,
         [](Fixture& f) {
             f.Write(".a.jpg.part");
             Move(f, "walls/.a.jpg.part", "walls/a.jpg");
         },
         ac},
        {"a listed picture renamed over another", {"a.jpg", "b.jpg", "c.jpg"}, {"a.jpg", "b.jpg", "c.jpg"}, 1,
         [](Fixture& f) { Move(f, "walls/b.jpg", "walls/c.jpg"); }, ac},
        {"an unlisted picture renamed over a listed one", {"a.jpg", "c.jpg", "u.jpg"}, ac, 1,
         [](Fixture& f) { Move(f, "walls/u.jpg", "walls/a.jpg"); }, ac},
        {"a listed picture made again", ac, ac, 1,
         [](Fixture& f) {
             fs::remove(f.P("a.jpg"));
             f.Write("a.jpg");
         },
         ac},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(c.onDisk, c.listed, c.subfolder);
        c.change(f);
        EXPECT_EQ(f.Settled(), f.Ps(c.expected));
        const int count = static_cast<int>(ListItems(*f.w).size());
        EXPECT_EQ(f.w->GetDlgItemText(res::IDC_EDIT_COUNT), std::to_string(count));
        EXPECT_EQ(f.app.StoredInt("MAIN", "wallSum", -1), count);
        std::string file;
        for (const std::string& item : ListItems(*f.w)) file += item + "\r\n";
        EXPECT_EQ(f.app.Dir().Read("walllist.txt"), file);
    }
}

// Thirty-two pictures saved as a downloader saves them, each written under a temporary name and
// renamed over the picture, as fast as the disk allows: each stays listed once, in its place.
TEST(Watcher, ARenameStormOverListedPicturesKeepsOneEntryEach) {
    std::vector<std::string> names;
    for (int i = 10; i < 42; ++i) names.push_back("f" + std::to_string(i) + ".jpg");
    Fixture f(names, names);
    for (const std::string& name : names) {
        f.Write("." + name + ".part");
        Move(f, "walls/." + name + ".part", "walls/" + name);
    }
    EXPECT_EQ(f.Settled(), f.Ps(names));
    std::string file;
    for (const std::string& item : ListItems(*f.w)) file += item + "\r\n";
    EXPECT_EQ(f.app.Dir().Read("walllist.txt"), file);
}

// A picture of a long list that goes while the list loads (checked already, so listed) and
// comes back once the watcher watches is listed once, not twice.
TEST(Watcher, APictureGoneWhileTheListLoadsAndMadeAgainIsListedOnce) {
    constexpr int kEntries = 20000;
    Fixture f({"filler.jpg"}, {}, 1, Fixture::Start::Later);
    const std::string picture = f.P("start.png");
    ASSERT_TRUE(testing_support::MakeImage(picture, 64, 48));
    const std::string bytes = f.app.Dir().Read("walls/start.png");
    std::string list = picture + "\r\n";
    for (int i = 1; i < kEntries; ++i) list += f.P("filler.jpg") + "\r\n";
    f.app.Dir().Write("walllist.txt", list);
    // The start-up wallpaper shows as soon as its entry has loaded, long before the rest: the
    // picture goes at that moment, before the watcher watches.
    bool removed = false;
    f.app.Desktop().OnSet([&](const headless::RecordingDesktop::Call& call) {
        if (call.path != picture || removed) return;
        removed = true;
        fs::remove(picture);
    });
    f.StartProgram();
    ASSERT_TRUE(removed);
    f.app.Dir().Write("walls/start.png", bytes);
    const std::vector<std::string> items = f.Settled();
    EXPECT_EQ(std::count(items.begin(), items.end(), picture), 1);
}

TEST(Watcher, AFolderMovedInIsWatchedFromThenOn) {
    Fixture f({"a.jpg"}, {"a.jpg"});
    f.app.Dir().Write("pack/p.jpg", "x");
    Move(f, "pack", "walls/pack");
    EXPECT_EQ(f.Settled(), f.Ps({"a.jpg"}));
    f.Write("pack/q.jpg");
    EXPECT_EQ(f.Settled(), f.Ps({"a.jpg", "pack/q.jpg"}));
}

TEST(Watcher, AFolderDeletedAndMadeAgainIsWatchedAgain) {
    Fixture f({"a.jpg", "b.jpg"}, {"a.jpg", "b.jpg"});
    fs::remove_all(f.root);
    f.app.PumpUntil([&] { return ListItems(*f.w).empty(); });
    EXPECT_EQ(f.app.Dir().Read("walllist.txt"), "");
    // The folder comes back whole, with a file in it (as a drive that is plugged in again).
    f.app.Dir().Write("again/c.jpg", "x");
    Move(f, "again", "walls");
    f.app.PumpUntil([&] { return ListItems(*f.w).size() == 1; });
    EXPECT_EQ(f.Settled(), f.Ps({"c.jpg"}));
    f.Write("d.jpg");
    EXPECT_EQ(f.Settled(), f.Ps({"c.jpg", "d.jpg"}));
}

TEST(Watcher, TheEndOfTheProgramStopsAWatcherBlockedInItsWait) {
    Fixture f({"a.jpg"}, {"a.jpg"});
    EXPECT_TRUE(f.app.App().Watcher().IsRunning());
    f.w->EndDialog(ui::IDCANCEL);
    f.app.WaitForProgramEnd();
    EXPECT_FALSE(f.app.App().Watcher().IsRunning());
}

}  // namespace
