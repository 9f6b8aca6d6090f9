#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

namespace ui {

using Duration = std::chrono::steady_clock::duration;
using TimePoint = std::chrono::steady_clock::time_point;

// The time that timers run on. The program uses the steady clock; tests use a virtual clock
// that moves only when the test says so, so a ten-minute interval takes no real time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
    // True when time does not pass by itself: waiting for a deadline would wait forever.
    virtual bool IsVirtual() const = 0;
};

class SteadyClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    bool IsVirtual() const override { return false; }
};

// A clock that tests advance by hand; timers that became due fire at the loop's next turn.
// Now may be read from any thread; Advance is called by the test on the UI thread.
class VirtualClock final : public Clock {
public:
    TimePoint Now() const override { return TimePoint(Duration(m_ticks.load())); }
    bool IsVirtual() const override { return true; }

    void Advance(Duration by) { m_ticks.fetch_add(by.count()); }

private:
    std::atomic<Duration::rep> m_ticks{0};
};

}  // namespace ui
