#include <gtest/gtest.h>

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
