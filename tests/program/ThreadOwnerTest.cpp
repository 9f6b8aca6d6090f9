// The models and workers belong to the thread that made them: a call from another thread ends
// the program in debug builds, naming the call, so the mistake shows in the first test that
// makes it.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "TempDir.h"
#include "base/ExistenceCheck.h"
#include "base/Random.h"
#include "platform/headless/ScriptedDirectoryWatch.h"
#include "wallist/ListLoader.h"
#include "wallist/WallpaperList.h"
#include "watch/FolderWatcher.h"

namespace {

void OnWorker(const std::function<void()>& call) {
    std::thread worker(call);
    worker.join();
}

TEST(ThreadOwner, ACallFromAnotherThreadAbortsNamingIt) {
#ifdef NDEBUG
    GTEST_SKIP() << "thread checks are compiled into debug builds only";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing_support::TempDir dir;
    base::Random random;
    wallist::WallpaperList list(dir.File("walllist.txt"), random);
    headless::ScriptedDirectoryWatchFactory watches;
    watch::FolderWatcher watcher(watches);
    wallist::ListLoader loader;
    base::ExistenceCheck check;
    const struct {
        const char* name;
        std::function<void()> call;
    } calls[] = {
        {"WallpaperList::Count", [&] { (void)list.Count(); }},
        {"WallpaperList::AddToList", [&] { (void)list.AddToList("/w/a.jpg", 0); }},
        {"FolderWatcher::IsRunning", [&] { (void)watcher.IsRunning(); }},
        {"ListLoader::Stop", [&] { loader.Stop(); }},
        {"ExistenceCheck::Exists", [&] { (void)check.Exists("/"); }},
    };
    for (const auto& c : calls) {
        EXPECT_DEATH(OnWorker(c.call), std::string(c.name) + ".* called off the thread that owns the object") << c.name;
    }
    // What any thread may do.
    OnWorker([&] {
        watcher.Stop();
        EXPECT_TRUE(watcher.Stopping());
    });
}

}  // namespace
