/*
 * Keeps the rotation's interval and stopped flag, and drives the host window's rotation timer from
 * them. Every public method first checks that it runs on the UI thread. StartTimer alone arms the
 * timer, and only for a positive interval. Stop, Toggle and SetInterval kill the timer first, and
 * restart it only while the rotation is not stopped.
 */
#include "rotation/RotationTimer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rotation {

int RotationTimer::Interval() const {
    m_thread.Check();
    return m_nInterval;
}

bool RotationTimer::Stopped() const {
    m_thread.Check();
    return m_bTimerStopped != 0;
}

// Values are taken from the file as they are, so a hand-edited interval far beyond the
// dialog's range must not overflow the period.
void RotationTimer::StartTimer() {
    if (m_nInterval <= 0) return;
    // The product is taken in 64 bits so it cannot overflow int, and the clamp holds it to what
    // UINT can carry. For example, 600 seconds gives 600000 ms.
    const std::int64_t milliseconds = static_cast<std::int64_t>(m_nInterval) * 1000;
    m_host.SetTimer(res::kRotationTimer, static_cast<ui::UINT>(std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<ui::UINT>::max())));
}

void RotationTimer::Start(int interval) {
    m_thread.Check();
    m_nInterval = interval;
    StartTimer();
}

void RotationTimer::Stop() {
    m_thread.Check();
    m_host.KillTimer(res::kRotationTimer);
    m_bTimerStopped = 1;
}

void RotationTimer::Resume() {
    m_thread.Check();
    StartTimer();
    // The flag is cleared even when the interval is not positive: no timer runs, yet the rotation
    // does not count as stopped.
    m_bTimerStopped = 0;
}

void RotationTimer::Toggle() {
    m_thread.Check();
    m_host.KillTimer(res::kRotationTimer);
    if (m_bTimerStopped == 1) {
        Resume();
    } else {
        m_bTimerStopped = 1;
    }
}

void RotationTimer::SetInterval(int interval) {
    m_thread.Check();
    m_nInterval = interval;
    m_host.KillTimer(res::kRotationTimer);
    // While stopped, only the new interval is kept, and Resume arms it later.
    if (m_bTimerStopped == 0) StartTimer();
}

}  // namespace rotation
