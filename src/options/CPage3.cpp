#include "options/CPage3.h"

#include "res/OptionPageTemplates.h"
#include "ui/DataExchange.h"

CPage3::CPage3(settings::Settings& settings, int& startAtLogin)
    : ui::PropertyPage(res::Page3Template()), m_settings(settings), m_startAtLogin(startAtLogin) {
    m_pspFlags &= ~ui::PSP_HASHELP;
}

void CPage3::DoDataExchange(ui::DataExchange& dx) {
    ui::PropertyPage::DoDataExchange(dx);
    ui::DdxCheck(dx, res::page3::IDC_TO_TASK_TRAY, m_settings.ToTaskTray);
    ui::DdxCheck(dx, res::page3::IDC_START_AT_LOGIN, m_startAtLogin);
}
