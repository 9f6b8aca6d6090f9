#pragma once

#include <cstdint>
#include <mutex>

namespace base {

// The program's pseudo-random generator: values 0..32767, the classic linear congruential
// sequence of C's rand(), reseeded on demand. The program has one, which the shuffle seeds and
// the random insertions draw from; Seed and Next may be called from any thread.
class Random {
public:
    static constexpr int kMax = 32767;

    void Seed(std::uint32_t seed);
    // Seeds with the current time in seconds.
    void SeedWithTime();
    int Next();

private:
    std::mutex m_mutex;
    std::uint32_t m_state = 1;
};

}  // namespace base
