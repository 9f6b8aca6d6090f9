#include "base/Random.h"

#include <ctime>

namespace base {

namespace {

// The constants of the C run-time rand() that the shuffle's order is defined by, so a given
// seed draws that sequence.
constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;

}  // namespace

void Random::Seed(std::uint32_t seed) {
    std::lock_guard lock(m_mutex);
    m_state = seed;
}

void Random::SeedWithTime() {
    Seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

int Random::Next() {
    std::lock_guard lock(m_mutex);
    m_state = m_state * kMultiplier + kIncrement;  // unsigned: wraps modulo 2^32
    return static_cast<int>((m_state >> 16) & kMax);
}

}  // namespace base
