#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "TempDir.h"
#include "platform/linux/InotifyWatch.h"

namespace platform {
void PrintTo(const DirectoryChange& change, std::ostream* out) {
    *out << "{" << static_cast<int>(change.action) << ", \"" << change.relativePath << "\"}";
}
}  // namespace platform

namespace {

using platform::ChangeAction;
using platform::DirectoryChange;
using Changes = std::vector<DirectoryChange>;
namespace fs = std::filesystem;

// A watch on the folder "walls" (with a subfolder "sub") of a temporary directory.
struct Fixture {
    testing_support::TempDir dir;
    std::unique_ptr<platform::DirectoryWatch> watch;
    explicit Fixture(bool subtree = true) {
        fs::create_directories(dir.File("walls/sub"));
        auto opened = linuxfs::InotifyWatchFactory().Open(dir.File("walls"), subtree);
        EXPECT_TRUE(opened.Ok());
        watch = std::move(opened.Value());
    }
    // The next batch; a Wait that does not return within seconds fails instead of hanging.
    base::Result<Changes> Next(bool subtree = true) {
        auto result = std::async(std::launch::async, [&] { return watch->Wait(subtree); });
        if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            watch->Stop();
            ADD_FAILURE() << "no change reported";
        }
        return result.get();
    }
    Changes NextChanges(bool subtree = true) {
        auto batch = Next(subtree);
        EXPECT_TRUE(batch.Ok()) << (batch.Ok() ? "" : batch.GetError().message);
        return batch.Ok() ? batch.Value() : Changes{};
    }
    void Move(const std::string& from, const std::string& to) const { fs::rename(dir.File(from), dir.File(to)); }
};

// How many inotify watches this process holds, as the kernel lists them.
int WatchesHeld() {
    int watches = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fdinfo")) {
        std::ifstream info(entry.path());
        std::string line;
        while (std::getline(info, line)) watches += line.rfind("inotify wd:", 0) == 0 ? 1 : 0;
    }
    return watches;
}

// A kernel pseudo file system mounted for the test, and gone with it.
class ProcMount {
public:
    explicit ProcMount(std::string where) : m_where(std::move(where)) {
        fs::create_directories(m_where);
        m_mounted = mount("proc", m_where.c_str(), "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
    }
    ~ProcMount() {
        if (m_mounted) umount2(m_where.c_str(), MNT_DETACH);
    }
    ProcMount(const ProcMount&) = delete;
    ProcMount& operator=(const ProcMount&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    std::string m_where;
    bool m_mounted = false;
};

TEST(InotifyWatch, ChangesMadeRightAfterOpeningAreReported) {
    Fixture f;
    f.dir.Write("walls/a.jpg", "x");
    f.dir.Write("walls/sub/b.jpg", "x");
    EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Added, "a.jpg"}, {ChangeAction::Added, "sub/b.jpg"}}));
}

TEST(InotifyWatch, AddedRemovedAndRenamedNamesRelativeToTheFolder) {
    Fixture f;
    f.dir.Write("walls/a.jpg", "x");
    EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Added, "a.jpg"}}));
    f.Move("walls/a.jpg", "walls/sub/b.jpg");
    EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::RenamedOldName, "a.jpg"}, {ChangeAction::RenamedNewName, "sub/b.jpg"}}));
    fs::remove(f.dir.File("walls/sub/b.jpg"));
    EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Removed, "sub/b.jpg"}}));
}

TEST(InotifyWatch, MovesAcrossTheFolderEdgeAreAdditionsAndRemovals) {
    Fixture f;
    f.dir.Write("in.jpg", "x");
    f.dir.Write("walls/out.jpg", "x");
    static_cast<void>(f.NextChanges());
    f.Move("in.jpg", "walls/in.jpg");
    f.Move("walls/out.jpg", "out.jpg");
    EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Added, "in.jpg"}, {ChangeAction::Removed, "out.jpg"}}));
}

TEST(InotifyWatch, AFolderMovedInReportsNoFileButItsLaterChanges) {
    Fixture f;
    f.dir.Write("ready/inner/c.png", "x");
    f.Move("ready", "walls/ready");
    EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Added, "ready"}}));
    f.dir.Write("walls/ready/inner/d.png", "x");
    EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Added, "ready/inner/d.png"}}));
}

TEST(InotifyWatch, AFolderMadeInTheTreeReportsEachFileOnce) {
    Fixture f;
    // The files follow the folder at once, before the watcher can have seen the folder.
    fs::create_directories(f.dir.File("walls/new/deeper"));
    f.dir.Write("walls/new/n.jpg", "x");
    f.dir.Write("walls/new/deeper/m.jpg", "x");
    Changes batch = f.NextChanges();
    auto count = [&](const std::string& name) {
        return std::count(batch.begin(), batch.end(), DirectoryChange{ChangeAction::Added, name});
    };
    EXPECT_EQ(count("new"), 1);
    EXPECT_EQ(count("new/n.jpg"), 1);
    EXPECT_EQ(count("new/deeper/m.jpg"), 1);
    f.dir.Write("walls/new/deeper/later.jpg", "x");
    EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Added, "new/deeper/later.jpg"}}));
}

TEST(InotifyWatch, AFolderMovedOutIsNoLongerWatched) {
    Fixture f;
    f.Move("walls/sub", "gone");
    EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Removed, "sub"}}));
    f.dir.Write("gone/x.jpg", "x");
    f.dir.Write("walls/y.jpg", "x");
    EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Added, "y.jpg"}}));
}

// `mv walls/sub ../out; mv ../out walls/sub` without a pause: the folder left the tree and came
// back within one burst, under its old name or another, and what happens in it afterwards is
// still seen, down to its own subfolders.
TEST(InotifyWatch, AFolderMovedOutAndBackInOneBurstIsStillWatched) {
    for (const char* back : {"sub", "again"}) {
        SCOPED_TRACE(back);
        Fixture f;
        fs::create_directories(f.dir.File("walls/sub/deeper"));
        EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Added, "sub/deeper"}}));
        f.Move("walls/sub", "out");
        f.Move("out", std::string("walls/") + back);
        EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Removed, "sub"}, {ChangeAction::Added, back}}));
        f.dir.Write(std::string("walls/") + back + "/x.jpg", "x");
        f.dir.Write(std::string("walls/") + back + "/deeper/y.jpg", "x");
        const std::string x = std::string(back) + "/x.jpg";
        const std::string y = std::string(back) + "/deeper/y.jpg";
        EXPECT_EQ(f.NextChanges(), (Changes{{ChangeAction::Added, x}, {ChangeAction::Added, y}}));
    }
}

// The watch walks the tree as the list's scan does: a link to the root of the file system, a
// link to a folder outside and a folder whose name holds a line break are not watched, so
// nothing that happens out there comes in; the folders of the tree are.
TEST(InotifyWatch, WatchesNothingALinkLeadsToOutsideTheFolder) {
    testing_support::TempDir dir;
    fs::create_directories(dir.File("walls/sub"));
    fs::create_directories(dir.File("walls/line\nbreak"));
    fs::create_directories(dir.File("outside/deeper"));
    fs::create_directory_symlink("/", dir.File("walls/root"));
    fs::create_directory_symlink(dir.File("outside"), dir.File("walls/sub/out"));
    fs::create_directory_symlink(dir.File("walls"), dir.File("walls/sub/up"));
    const int before = WatchesHeld();
    auto opened = linuxfs::InotifyWatchFactory().Open(dir.File("walls"), true);
    ASSERT_TRUE(opened.Ok());
    EXPECT_EQ(WatchesHeld() - before, 2) << "walls and walls/sub, each once although a link leads back up";

    std::unique_ptr<platform::DirectoryWatch> watch = std::move(opened.Value());
    dir.Write("outside/o.jpg", "x");
    dir.Write("outside/deeper/d.jpg", "x");
    dir.Write("walls/line\nbreak/b.jpg", "x");
    dir.Write("walls/sub/s.jpg", "x");
    auto batch = std::async(std::launch::async, [&] { return watch->Wait(true); });
    ASSERT_EQ(batch.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(batch.get().Value(), (Changes{{ChangeAction::Added, "sub/s.jpg"}}));
}

// Kernel pseudo file systems are never watched: neither one mounted inside the folder nor one
// chosen as the folder, where /proc alone would take tens of thousands of watches and report
// every process that comes and goes.
TEST(InotifyWatch, NeverWatchesKernelPseudoFileSystems) {
    for (const char* chosen : {"/proc", "/sys"}) {
        const int before = WatchesHeld();
        auto opened = linuxfs::InotifyWatchFactory().Open(chosen, true);
        EXPECT_FALSE(opened.Ok()) << chosen;
        EXPECT_EQ(WatchesHeld(), before) << chosen;
    }
    testing_support::TempDir dir;
    fs::create_directories(dir.File("walls/sub"));
    ProcMount proc(dir.File("walls/sub/proc"));
    if (!proc.Mounted()) GTEST_SKIP() << "this test may not mount a proc file system here";
    const int before = WatchesHeld();
    auto opened = linuxfs::InotifyWatchFactory().Open(dir.File("walls"), true);
    ASSERT_TRUE(opened.Ok());
    EXPECT_EQ(WatchesHeld() - before, 2) << "walls and walls/sub";
}

TEST(InotifyWatch, TheSubtreeSwitchIsTakenAtEachWait) {
    Fixture f(false);
    f.dir.Write("walls/sub/hidden.jpg", "x");
    f.dir.Write("walls/seen.jpg", "x");
    EXPECT_EQ(f.NextChanges(false), (Changes{{ChangeAction::Added, "seen.jpg"}}));
    // The switch takes effect as the wait starts, which the test cannot see: it keeps writing
    // into the subfolder until the wait reports something.
    auto batch = std::async(std::launch::async, [&] { return f.watch->Wait(true); });
    for (int i = 0; batch.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready && i < 500; ++i) {
        f.dir.Write("walls/sub/now" + std::to_string(i) + ".jpg", "x");
    }
    ASSERT_EQ(batch.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    Changes inSubfolder = batch.get().Value();
    ASSERT_FALSE(inSubfolder.empty());
    for (const DirectoryChange& change : inSubfolder) EXPECT_EQ(change.relativePath.rfind("sub/now", 0), 0u);
    f.dir.Write("walls/sub/again.jpg", "x");
    f.dir.Write("walls/top.jpg", "x");
    EXPECT_EQ(f.NextChanges(false), (Changes{{ChangeAction::Added, "top.jpg"}}));
}

TEST(InotifyWatch, AFolderThatGoesEndsTheWatchAfterItsLastChanges) {
    Fixture f;
    f.dir.Write("walls/a.jpg", "x");
    static_cast<void>(f.NextChanges());
    fs::remove_all(f.dir.File("walls"));
    Changes removed = f.NextChanges();
    EXPECT_NE(std::find(removed.begin(), removed.end(), DirectoryChange{ChangeAction::Removed, "a.jpg"}), removed.end());
    EXPECT_FALSE(f.Next().Ok());
    EXPECT_FALSE(f.Next().Ok()) << "and stays ended";
}

TEST(InotifyWatch, AFolderMovedAwayEndsTheWatch) {
    Fixture f;
    f.Move("walls", "elsewhere");
    EXPECT_FALSE(f.Next().Ok());
}

TEST(InotifyWatch, LostEventsComeAsOneRecord) {
    Fixture f;
    int limit = 16384;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> limit;
    for (int i = 0; i < limit + 10; ++i) std::ofstream(f.dir.File("walls/f" + std::to_string(i) + ".jpg"));
    Changes batch = f.NextChanges();
    EXPECT_EQ(std::count(batch.begin(), batch.end(), DirectoryChange{ChangeAction::EventsLost, ""}), 1);
}

TEST(InotifyWatch, StopEndsAWaitFromAnotherThread) {
    Fixture f;
    auto result = std::async(std::launch::async, [&] { return f.watch->Wait(true); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    f.watch->Stop();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    auto batch = result.get();
    ASSERT_TRUE(batch.Ok());
    EXPECT_TRUE(batch.Value().empty());
    EXPECT_TRUE(f.watch->Stopped());
}

TEST(InotifyWatch, AFolderThatIsNoneCannotBeWatched) {
    testing_support::TempDir dir;
    dir.Write("file", "x");
    EXPECT_FALSE(linuxfs::InotifyWatchFactory().Open(dir.File("missing"), true).Ok());
    EXPECT_FALSE(linuxfs::InotifyWatchFactory().Open(dir.File("file"), true).Ok());
}

}  // namespace
