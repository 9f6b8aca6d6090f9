#include "mainwnd/CSetTimer.h"

#include "res/SetTimerTemplate.h"
#include "ui/DataExchange.h"
#include "ui/UpDown.h"

CSetTimer::CSetTimer() : ui::Dialog(res::SetTimerTemplate()) {}

void CSetTimer::DoDataExchange(ui::DataExchange& dx) {
    ui::Dialog::DoDataExchange(dx);
    ui::DdxText(dx, res::IDC_SECONDS, m_nSeconds);
    ui::DdvMinMaxInt(dx, m_nSeconds, 0, 9999);
}

// The interval is what the user came to type: the field takes it at once, with its old value
// selected, although OK comes first in the tab order.
bool CSetTimer::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    ui::UpDown(GetDlgItem(res::IDC_SECONDS_SPIN)).SetRange32(0, 9999);
    GotoDlgCtrl(GetDlgItem(res::IDC_SECONDS));
    return false;
}
