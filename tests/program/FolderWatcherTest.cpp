// The watcher's thread on its own: opening, waiting, handing over, retrying and stopping,
// with scripted watches and a hand-over that records what it is given.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/headless/ScriptedDirectoryWatch.h"
#include "watch/FolderWatcher.h"

namespace watch {
// This lets gtest print a FolderChange in failure messages as {action number, "path"}. It lives in
// namespace watch so that argument-dependent lookup finds it.
void PrintTo(const FolderChange& change, std::ostream* out) {
    *out << "{" << static_cast<int>(change.action) << ", \"" << change.path << "\"}";
}
}  // namespace watch

namespace {

using platform::ChangeAction;
using watch::FolderChange;
using Batch = std::vector<FolderChange>;

// Takes the batches the watcher hands over, answering each with the subtree switch the test
// sets (or with nothing, which ends the watcher).
struct Receiver {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Batch> batches;
    // This is returned for every batch: false or true sets the subtree switch of the watcher's
    // next wait, and nullopt ends the watcher, as the tests below rely on.
    std::optional<bool> answer = false;

    watch::FolderWatcher::HandOver HandOver() {
        // The lambda captures this, so the Receiver must outlive the watcher's thread. Fixture
        // stops and joins the watcher in its destructor before any member is destroyed.
        return [this](Batch batch) {
            std::lock_guard lock(mutex);
            batches.push_back(std::move(batch));
            arrived.notify_all();
            return answer;
        };
    }
    // The batches once there are `count`; fails instead of hanging.
    std::vector<Batch> Await(size_t count) {
        std::unique_lock lock(mutex);
        // If the count is not reached within 10 seconds, the failure is recorded and whatever
        // batches arrived are still returned.
        EXPECT_TRUE(arrived.wait_for(lock, std::chrono::seconds(10), [&] { return batches.size() >= count; }));
        return batches;
    }
    void Answer(std::optional<bool> subtree) {
        std::lock_guard lock(mutex);
        answer = subtree;
    }
};

struct Fixture {
    headless::ScriptedDirectoryWatchFactory watches;
    Receiver receiver;
    // Declared after the factory and the receiver, so it is built with both in place and destroyed
    // before either.
    watch::FolderWatcher watcher{watches};
    // A 10 ms retry keeps the refused-opening test quick. The stop test below raises this to an
    // hour.
    Fixture() { watcher.SetRetryInterval(std::chrono::milliseconds(10)); }
    ~Fixture() {
        watcher.Stop();
        watcher.Join();
    }
    template <typename Condition>
    void AwaitFactory(Condition condition) {
        // The factory offers no notification, so its state is polled by yielding until the
        // condition holds or 10 seconds pass.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        EXPECT_TRUE(condition());
    }
};

TEST(FolderWatcher, HandsOverEachBatchWithFullPathsAndWithoutUnstorableNames) {
    Fixture f;
    // The trailing slash in "/w/" still gives single-slash full paths. Names holding LF or CR are
    // dropped, and EventsLost keeps its empty path.
    ASSERT_TRUE(f.watcher.Start("/w/", true, f.receiver.HandOver()));
    f.watches.Deliver("/w/", {{ChangeAction::Added, "a.jpg"},
                              {ChangeAction::Added, "line\nbreak.jpg"},
                              {ChangeAction::RenamedOldName, "sub/b.jpg"},
                              {ChangeAction::RenamedNewName, "sub/c\r.jpg"},
                              {ChangeAction::EventsLost, ""}});
    f.watches.Deliver("/w/", {{ChangeAction::Removed, "a.jpg"}});
    EXPECT_EQ(f.receiver.Await(2), (std::vector<Batch>{{{ChangeAction::Added, "/w/a.jpg"},
                                                        {ChangeAction::RenamedOldName, "/w/sub/b.jpg"},
                                                        {ChangeAction::EventsLost, ""}},
                                                       {{ChangeAction::Removed, "/w/a.jpg"}}}));
}

TEST(FolderWatcher, TheAnswerToABatchSetsTheSubtreeOfTheNextWait) {
    Fixture f;
    ASSERT_TRUE(f.watcher.Start("/w", true, f.receiver.HandOver()));
    f.receiver.Answer(false);
    f.watches.Deliver("/w", {{ChangeAction::Added, "a.jpg"}});
    f.receiver.Await(1);
    f.receiver.Answer(true);
    f.watches.Deliver("/w", {{ChangeAction::Added, "b.jpg"}});
    f.receiver.Await(2);
    // One flag is recorded per open or wait: true at opening from Start, true for the wait before
    // the first batch, false from the first answer, and true from the second answer for the wait
    // after the last batch.
    f.AwaitFactory([&] { return f.watches.Subtrees().size() >= 4 && f.watches.Waiting(); });
    // Open, then one wait before each batch and one after the last.
    EXPECT_EQ(f.watches.Subtrees(), (std::vector<bool>{true, true, false, true}));
}

TEST(FolderWatcher, EndsWhenABatchCannotBeHandedOver) {
    Fixture f;
    f.receiver.Answer(std::nullopt);
    ASSERT_TRUE(f.watcher.Start("/w", false, f.receiver.HandOver()));
    f.watches.Deliver("/w", {{ChangeAction::Added, "a.jpg"}});
    f.receiver.Await(1);
    // A nullopt answer ends the thread by itself, so Join returns without any Stop.
    f.watcher.Join();
    EXPECT_FALSE(f.watcher.IsRunning());
}

TEST(FolderWatcher, KeepsTryingAFolderThatCannotBeOpenedAndThenReportsTheGap) {
    Fixture f;
    f.watches.RefuseOpening("/w", true);
    ASSERT_TRUE(f.watcher.Start("/w", false, f.receiver.HandOver()));
    // At least three refused attempts show the watcher keeps retrying at the interval rather than
    // giving up after the first.
    f.AwaitFactory([&] { return f.watches.OpenAttempts() >= 3; });
    EXPECT_TRUE(f.watches.OpenedFolders().empty());
    f.watches.RefuseOpening("/w", false);
    // Once opening succeeds, the first batch is a lone EventsLost, because changes made during the
    // gap are unknown.
    EXPECT_EQ(f.receiver.Await(1).front(), (Batch{{ChangeAction::EventsLost, ""}}));
    f.watches.Deliver("/w", {{ChangeAction::Added, "a.jpg"}});
    EXPECT_EQ(f.receiver.Await(2).back(), (Batch{{ChangeAction::Added, "/w/a.jpg"}}));
}

TEST(FolderWatcher, OpensTheFolderAgainWhenItsWatchEnds) {
    Fixture f;
    ASSERT_TRUE(f.watcher.Start("/w", false, f.receiver.HandOver()));
    f.watches.EndWatch("/w");
    EXPECT_EQ(f.receiver.Await(1).front(), (Batch{{ChangeAction::EventsLost, ""}}));
    // After a watch ends, the same folder is opened a second time, and the gap is reported as
    // EventsLost.
    EXPECT_EQ(f.watches.OpenedFolders(), (std::vector<std::string>{"/w", "/w"}));
}

TEST(FolderWatcher, StopEndsItWhileBlockedInAWaitOrBetweenAttempts) {
    for (bool refused : {false, true}) {
        Fixture f;
        f.watches.RefuseOpening("/w", refused);
        // With an hour between attempts, only Stop can end the refused case in time. The unrefused
        // case is instead blocked in a wait.
        f.watcher.SetRetryInterval(std::chrono::hours(1));
        ASSERT_TRUE(f.watcher.Start("/w", false, f.receiver.HandOver()));
        f.AwaitFactory([&] { return refused ? f.watches.OpenAttempts() == 1 : f.watches.Waiting(); });
        f.watcher.Stop();
        f.watcher.Join();
        EXPECT_FALSE(f.watcher.IsRunning());
        EXPECT_TRUE(f.receiver.batches.empty());
    }
}

}  // namespace
