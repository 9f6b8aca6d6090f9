// The rotation timer: its ticks, stopping and resuming, and the interval dialog.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/CWallpaperApp.h"
#include "mainwnd/CSetTimer.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "res/Texts.h"

using namespace res;

// Values are taken from the file as they are, so a hand-edited interval far beyond the
// dialog's range must not overflow the period. An interval of 0 runs no timer, and neither does
// a negative one (hand-edited too): it would otherwise tick without pause.
void CWallpaperDlg::StartRotationTimer() {
    if (m_nInterval <= 0) return;
    std::int64_t milliseconds = static_cast<std::int64_t>(m_nInterval) * 1000;
    SetTimer(kRotationTimer, static_cast<ui::UINT>(std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<ui::UINT>::max())));
}

void CWallpaperDlg::OnTimer(ui::UINT_PTR id) {
    if (id == kRotationTimer) NextWallpaper();
}

void CWallpaperDlg::OnStopTimer() {
    KillTimer(kRotationTimer);
    SetDlgItemText(IDC_GROUP_STATUS, text::kStatusTimerStopped);
    m_bTimerStopped = 1;
}

void CWallpaperDlg::OnResumeTimer() {
    StartRotationTimer();
    SetDlgItemText(IDC_GROUP_STATUS, text::kStatusTimerRunning);
    m_bTimerStopped = 0;
}

void CWallpaperDlg::ToggleTimer() {
    KillTimer(kRotationTimer);
    if (m_bTimerStopped == 1) {
        OnResumeTimer();
    } else {
        SetDlgItemText(IDC_GROUP_STATUS, text::kStatusTimerStopped);
        m_bTimerStopped = 1;
    }
}

// OK and Cancel both restart the countdown; a timer the user stopped stays stopped.
void CWallpaperDlg::OnSetInterval() {
    CSetTimer dialog;
    dialog.m_nSeconds = m_nInterval;
    if (dialog.DoModal() == 0) return;
    m_nInterval = dialog.m_nSeconds;
    UpdateData(false);
    KillTimer(kRotationTimer);
    if (m_bTimerStopped == 0) StartRotationTimer();
    m_app.WriteProfileInt("MAIN", "interval", m_nInterval);
}
