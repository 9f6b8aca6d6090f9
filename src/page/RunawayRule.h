#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

#include "page/RendererUse.h"

namespace page {

struct RunawayLimits {
    std::chrono::seconds window;  // over which a thread's processor demand is averaged
    double threadShare;           // the share of the window a thread wanting to run runs away
    std::uint64_t residentBytes;  // the memory ceiling
};

enum class Runaway { No, Processor, Memory };

// Tells from successive readings of one renderer whether its page has run away: one of its
// threads wanted a processor for the limit's share of the last window or more (a script that
// never yields wants one all the time, and so does a worker that spins), or its resident
// memory passed the ceiling (one reading is enough). Threads are taken one by one: on a busy
// machine every thread of a quiet page also waits for a processor now and then, and the
// waiting of many threads adds up. No verdict on the processor before a whole window.
class RunawayRule {
public:
    explicit RunawayRule(RunawayLimits limits) : m_limits(limits) {}

    Runaway Add(const RendererUse& use);
    // Forgets the readings, for a renderer that replaced the one read so far.
    void Restart() { m_readings.clear(); }

private:
    const RunawayLimits m_limits;
    std::deque<RendererUse> m_readings;  // oldest first; the first still spans a window
};

}  // namespace page
