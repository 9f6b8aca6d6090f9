// Signals a session sends to end the program reach the watch's thread as calls, one for each
// signal, and leave the process alive; the watch puts back what it found when it goes.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/session/SignalWatch.h"

namespace {

using namespace std::chrono_literals;

// What the watch heard, and on which thread.
class Heard {
public:
    void Add(int signal) {
        std::lock_guard lock(m_mutex);
        m_signals.push_back(signal);
        m_threads.push_back(std::this_thread::get_id());
        m_changed.notify_all();
    }
    // The signals heard once `count` have come, or what came within five seconds.
    std::vector<int> WaitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 5s, [&] { return m_signals.size() >= count; });
        return m_signals;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_signals;
    std::vector<std::thread::id> m_threads;
};

struct sigaction DispositionOf(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current;
}

TEST(SignalWatchTest, TermAndHangUpSentToTheProcessReachTheWatchInTurnAndEndNothing) {
    Heard heard;
    auto watch = session::SignalWatch::Start({SIGTERM, SIGHUP}, [&](int signal) { heard.Add(signal); });
    ASSERT_TRUE(watch) << watch.GetError().message;

    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    ASSERT_EQ(heard.WaitFor(1).size(), 1u);
    ASSERT_EQ(kill(getpid(), SIGHUP), 0);
    EXPECT_EQ(heard.WaitFor(2), (std::vector<int>{SIGTERM, SIGHUP}));
    for (std::thread::id thread : heard.Threads()) EXPECT_NE(thread, std::this_thread::get_id());
}

// From another thread, as the session's signal may land on any thread of the program.
TEST(SignalWatchTest, ASignalThatLandsOnAnotherThreadIsHeardAllTheSame) {
    Heard heard;
    auto watch = session::SignalWatch::Start({SIGTERM}, [&](int signal) { heard.Add(signal); });
    ASSERT_TRUE(watch) << watch.GetError().message;
    std::thread other([] { pthread_kill(pthread_self(), SIGTERM); });
    other.join();
    EXPECT_EQ(heard.WaitFor(1), std::vector<int>{SIGTERM});
}

TEST(SignalWatchTest, WhatWasThereBeforeComesBackWhenTheWatchGoes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    {
        auto watch = session::SignalWatch::Start({SIGHUP}, [](int) {});
        ASSERT_TRUE(watch) << watch.GetError().message;
        EXPECT_NE(DispositionOf(SIGHUP).sa_handler, SIG_IGN);
    }
    EXPECT_EQ(DispositionOf(SIGHUP).sa_handler, SIG_IGN);
    sigaction(SIGHUP, &before, nullptr);
}

TEST(SignalWatchTest, OneWatchAtATime) {
    auto first = session::SignalWatch::Start({SIGTERM}, [](int) {});
    ASSERT_TRUE(first) << first.GetError().message;
    auto second = session::SignalWatch::Start({SIGHUP}, [](int) {});
    EXPECT_FALSE(second);
    first.Value().reset();
    auto third = session::SignalWatch::Start({SIGHUP}, [](int) {});
    EXPECT_TRUE(third);
}

// Many signals in a burst: none is lost while the thread is busy with the one before.
TEST(SignalWatchTest, ABurstOfSignalsIsHeardWhole) {
    Heard heard;
    auto watch = session::SignalWatch::Start({SIGTERM}, [&](int signal) {
        std::this_thread::sleep_for(1ms);
        heard.Add(signal);
    });
    ASSERT_TRUE(watch) << watch.GetError().message;
    // One at a time: a signal sent while the same one is still pending merges with it.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(kill(getpid(), SIGTERM), 0);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(heard.WaitFor(20).size(), 20u);
}

}  // namespace
