// When a page counts as running away, from readings of its renderer: a thread's processor
// demand over a window, and the memory ceiling. And the readings themselves, of this process.
#include "page/RunawayRule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace page {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t kMiB = 1 << 20;
constexpr RunawayLimits kLimits{10s, 0.9, 1024 * kMiB};

// A reading of thread 1 and, where it names one, of thread 2.
struct Reading {
    double at;     // when it was taken, in seconds
    double first;  // thread 1's demand so far, in seconds
    std::uint64_t resident;
    std::optional<double> second = std::nullopt;
};

RendererUse Use(const Reading& reading) {
    RendererUse use;
    use.at = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(100 + reading.at)));
    const auto seconds = [](double value) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(value));
    };
    use.threadDemand[1] = seconds(reading.first);
    if (reading.second) use.threadDemand[2] = seconds(*reading.second);
    use.residentBytes = reading.resident;
    return use;
}

TEST(RunawayRuleTest, ReadingsGiveTheVerdictOfTheLastOne) {
    const struct {
        const char* what;
        std::vector<Reading> readings;
        Runaway last;
    } cases[] = {
        {"a thread always busy, but less than a window seen", {{0, 0, kMiB}, {9, 9, kMiB}}, Runaway::No},
        {"a thread always busy over the window", {{0, 0, kMiB}, {5, 5, kMiB}, {10, 10, kMiB}},
         Runaway::Processor},
        {"exactly the limit", {{0, 0, kMiB}, {10, 9, kMiB}}, Runaway::Processor},
        {"just under the limit", {{0, 0, kMiB}, {10, 8.9, kMiB}}, Runaway::No},
        {"a tenth of the time", {{0, 0, kMiB}, {10, 1, kMiB}, {20, 2, kMiB}}, Runaway::No},
        {"two threads busy half the time each",
         {{0, 0, kMiB, 0.0}, {10, 5, kMiB, 5.0}}, Runaway::No},
        {"a second thread always busy", {{0, 0, kMiB, 0.0}, {10, 1, kMiB, 10.0}}, Runaway::Processor},
        {"a thread begun within the window, busy since", {{0, 0, kMiB}, {10, 1, kMiB, 9.5}},
         Runaway::Processor},
        {"busy once, quiet for the last window",
         {{0, 0, kMiB}, {10, 10, kMiB}, {15, 10, kMiB}, {20, 10.5, kMiB}}, Runaway::No},
        {"quiet once, busy for the last window",
         {{0, 0, kMiB}, {10, 0, kMiB}, {15, 5, kMiB}, {20, 10, kMiB}}, Runaway::Processor},
        {"readings far apart count over their own span", {{0, 0, kMiB}, {30, 27, kMiB}},
         Runaway::Processor},
        {"memory past the ceiling at once", {{0, 0, 1024 * kMiB + 1}}, Runaway::Memory},
        {"memory at the ceiling", {{0, 0, 1024 * kMiB}}, Runaway::No},
    };
    for (const auto& c : cases) {
        RunawayRule rule(kLimits);
        Runaway verdict = Runaway::No;
        for (const Reading& reading : c.readings) verdict = rule.Add(Use(reading));
        EXPECT_EQ(verdict, c.last) << c.what;
    }
}

TEST(RunawayRuleTest, ARestartForgetsTheReadingsOfTheRendererBefore) {
    RunawayRule rule(kLimits);
    EXPECT_EQ(rule.Add(Use({0, 0, kMiB})), Runaway::No);
    rule.Restart();
    EXPECT_EQ(rule.Add(Use({10, 10, kMiB})), Runaway::No);
    EXPECT_EQ(rule.Add(Use({20, 20, kMiB})), Runaway::Processor);
}

TEST(RendererUseTest, AThreadThatNeverYieldsAddsTheTimePassed) {
    std::atomic<pid_t> spinning = 0;
    std::atomic<bool> stop = false;
    std::thread spinner([&] {
        spinning = gettid();
        while (!stop.load(std::memory_order_relaxed)) {
        }
    });
    while (spinning == 0) std::this_thread::yield();
    const std::optional<RendererUse> start = ReadRendererUse(getpid());
    std::this_thread::sleep_for(500ms);
    const std::optional<RendererUse> end = ReadRendererUse(getpid());
    stop = true;
    spinner.join();
    ASSERT_TRUE(start && end);
    EXPECT_GT(end->residentBytes, 0u);
    ASSERT_TRUE(start->threadDemand.contains(spinning) && end->threadDemand.contains(spinning));
    // Run or waiting to run for all of the time: on a busy machine it waits part of it.
    EXPECT_GE(end->threadDemand.at(spinning) - start->threadDemand.at(spinning),
              (end->at - start->at) * 9 / 10);
    EXPECT_FALSE(ReadRendererUse(0));
}

}  // namespace
}  // namespace page
