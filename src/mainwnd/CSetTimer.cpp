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

bool CSetTimer::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    ui::UpDown(GetDlgItem(res::IDC_SECONDS_SPIN)).SetRange32(0, 9999);
    return true;
}
