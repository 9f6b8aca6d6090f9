#pragma once

#include "base/ThreadChecker.h"
#include "res/Resources.h"
#include "ui/Window.h"

namespace rotation {

// The rotation timer: timer 1 (res::kRotationTimer) of the main window, which ticks every m_nInterval seconds while
// it runs, and whether the user stopped it (m_bTimerStopped). An interval that is not positive
// runs no timer, however it is started: 0 turns the rotation off, and a negative one (only a
// hand-edited settings file holds one) would otherwise tick without pause. The window shows
// the state in its status caption and carries out the ticks.
//
// UI thread (checked), like the window whose timer it drives.
class RotationTimer {
public:
    explicit RotationTimer(ui::Window& host) : m_host(host) {}

    int Interval() const;
    bool Stopped() const;

    // At the end of start-up: the stored interval, the timer started unless it is off.
    void Start(int interval);
    // The user stops the rotation: it stays stopped, whatever the interval, until resumed.
    void Stop();
    // The user resumes it: the timer starts anew with a full period.
    void Resume();
    // Hot key 3: stops a running rotation, resumes a stopped one.
    void Toggle();
    // The interval dialog closed: the countdown starts anew with the interval, unless the user
    // has stopped the rotation, which then uses it once resumed.
    void SetInterval(int interval);

private:
    void StartTimer();

    ui::Window& m_host;
    int m_nInterval = 0;
    int m_bTimerStopped = 0;
    base::ThreadChecker m_thread;
};

}  // namespace rotation
