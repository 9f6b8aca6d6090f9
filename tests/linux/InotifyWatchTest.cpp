#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>

#include "TempDir.h"
#include "platform/linux/InotifyWatch.h"

namespace {

using platform::ChangeAction;
using platform::DirectoryChange;
namespace fs = std::filesystem;

struct Fixture {
    testing_support::TempDir dir;
    std::unique_ptr<platform::DirectoryWatch> watch;
    Fixture() {
        fs::create_directories(dir.File("walls/sub"));
        auto opened = linuxfs::InotifyWatchFactory().Open(dir.File("walls"));
        EXPECT_TRUE(opened.Ok());
        watch = std::move(opened.Value());
    }
    // Makes the change while a Wait is under way (the watches are set up by the first Wait, so
    // a change made before it is not seen); a Wait that never returns fails instead of hanging.
    std::vector<DirectoryChange> After(bool subtree, const std::function<void()>& change) {
        auto result = std::async(std::launch::async, [&] { return watch->Wait(subtree); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // time for the watches to be set
        change();
        if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            watch->Stop();
            ADD_FAILURE() << "no change reported";
        }
        auto batch = result.get();
        return batch.Ok() ? batch.Value() : std::vector<DirectoryChange>{};
    }
};

TEST(InotifyWatch, AddedRemovedAndRenamedNamesRelativeToTheFolder) {
    Fixture f;
    EXPECT_EQ(f.After(true, [&] { f.dir.Write("walls/a.jpg", "x"); }),
              (std::vector<DirectoryChange>{{ChangeAction::Added, "a.jpg"}}));
    EXPECT_EQ(f.After(true, [&] { fs::rename(f.dir.File("walls/a.jpg"), f.dir.File("walls/sub/b.jpg")); }),
              (std::vector<DirectoryChange>{{ChangeAction::RenamedOldName, "a.jpg"}, {ChangeAction::RenamedNewName, "sub/b.jpg"}}));
    EXPECT_EQ(f.After(true, [&] { fs::remove(f.dir.File("walls/sub/b.jpg")); }),
              (std::vector<DirectoryChange>{{ChangeAction::Removed, "sub/b.jpg"}}));
    EXPECT_EQ(f.After(true, [&] { fs::rename(f.dir.File("walls/sub"), f.dir.File("outside")); }),
              (std::vector<DirectoryChange>{{ChangeAction::Removed, "sub"}})) << "moved out of the tree";
}

TEST(InotifyWatch, AFolderThatArrivesIsWatchedAndItsFilesReported) {
    Fixture f;
    f.dir.Write("ready/inner/c.png", "x");
    auto batch = f.After(true, [&] { fs::rename(f.dir.File("ready"), f.dir.File("walls/ready")); });
    EXPECT_EQ(batch, (std::vector<DirectoryChange>{{ChangeAction::Added, "ready"}, {ChangeAction::Added, "ready/inner/c.png"}}));
    EXPECT_EQ(f.After(true, [&] { f.dir.Write("walls/ready/inner/d.png", "x"); }),
              (std::vector<DirectoryChange>{{ChangeAction::Added, "ready/inner/d.png"}}));
}

TEST(InotifyWatch, WithoutSubtreeOnlyTheFolderItselfCounts) {
    Fixture f;
    auto batch = f.After(false, [&] {
        f.dir.Write("walls/sub/hidden.jpg", "x");
        f.dir.Write("walls/seen.jpg", "x");
    });
    EXPECT_EQ(batch, (std::vector<DirectoryChange>{{ChangeAction::Added, "seen.jpg"}}));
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
    EXPECT_FALSE(linuxfs::InotifyWatchFactory().Open(dir.File("missing")).Ok());
}

}  // namespace
