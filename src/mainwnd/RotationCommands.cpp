// The rotation timer's ticks, stopping and resuming, and the interval dialog.

#include "mainwnd/CSetTimer.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "res/Texts.h"

using namespace res;

void CWallpaperDlg::OnTimer(ui::UINT_PTR id) {
    if (id == kRotationTimer) NextWallpaper();
}

void CWallpaperDlg::ShowTimerCaption() {
    SetDlgItemText(IDC_GROUP_STATUS, m_rotation.Stopped() ? text::kStatusTimerStopped : text::kStatusTimerRunning);
}

void CWallpaperDlg::OnStopTimer() {
    m_rotation.Stop();
    ShowTimerCaption();
}

void CWallpaperDlg::OnResumeTimer() {
    m_rotation.Resume();
    ShowTimerCaption();
}

void CWallpaperDlg::ToggleTimer() {
    m_rotation.Toggle();
    ShowTimerCaption();
}

void CWallpaperDlg::OnRemoveWallpaperStopTimer() {
    m_rotation.Stop();
    OnRemoveWallpaper();
    ShowTimerCaption();
}

// OK and Cancel both restart the countdown; a timer the user stopped stays stopped.
void CWallpaperDlg::OnSetInterval() {
    CSetTimer dialog;
    dialog.m_nSeconds = m_rotation.Interval();
    if (dialog.DoModal() == 0) return;
    m_rotation.SetInterval(dialog.m_nSeconds);
    UpdateData(false);
    m_settings.interval = m_rotation.Interval();
    WriteSetting(&settings::Settings::interval);
}
