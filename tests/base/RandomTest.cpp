/*
 * Checks Random, a seeded generator of ints from 0 to Random::kMax. The tests cover the exact
 * values after Seed(1), that reseeding restarts the sequence, and that draws reach both ends of
 * the range. They also check that SeedWithTime seeds with the current time in seconds, and that
 * threads calling Next together share one sequence.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <thread>
#include <vector>

namespace base {
namespace {

// Returns the next count values of Next in the order drawn.
std::vector<int> Draw(Random& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Next());
    }
    return values;
}

TEST(RandomTest, DrawsTheClassicRandSequence) {
    Random random;
    random.Seed(1);
    EXPECT_EQ(Draw(random, 5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
    random.Seed(1);
    EXPECT_EQ(random.Next(), 41) << "reseeding restarts the sequence";
}

TEST(RandomTest, CoversExactlyZeroToMax) {
    Random random;
    random.Seed(12345);
    // 1 << 20 is 1048576 draws, which must hit 0 and kMax at least once each.
    const std::vector<int> values = Draw(random, 1 << 20);
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    EXPECT_EQ(*lowest, 0);
    EXPECT_EQ(*highest, Random::kMax);
}

TEST(RandomTest, SeedsWithTheTimeInSeconds) {
    Random random;
    const std::time_t before = std::time(nullptr);
    random.SeedWithTime();
    const std::time_t after = std::time(nullptr);
    const int drawn = random.Next();

    std::vector<int> candidates;
    // The clock may tick during the call, so every second from before to after is a candidate
    // seed. That is usually one value, or two when a second boundary was crossed.
    for (std::time_t t = before; t <= after; ++t) {
        Random expected;
        expected.Seed(static_cast<std::uint32_t>(t));
        candidates.push_back(expected.Next());
    }
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), drawn), candidates.end());
}

// Two threads drawing together must between them draw exactly the values one thread would:
// no step of the sequence lost or repeated.
TEST(RandomTest, ConcurrentDrawsShareOneSequence) {
    constexpr int kPerThread = 20000;
    Random shared;
    shared.Seed(7);
    std::vector<int> first;
    std::vector<int> second;
    // The two threads draw from the same object at once, and their draws interleave in no set
    // order.
    std::thread a([&] { first = Draw(shared, kPerThread); });
    std::thread b([&] { second = Draw(shared, kPerThread); });
    a.join();
    b.join();

    Random alone;
    alone.Seed(7);
    std::vector<int> expected = Draw(alone, 2 * kPerThread);
    first.insert(first.end(), second.begin(), second.end());
    // Both lists are sorted because the interleaving is unknown. Equal sorted lists mean the same
    // values with the same counts, so nothing was lost or drawn twice.
    std::sort(first.begin(), first.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(first, expected);
}

}  // namespace
}  // namespace base
