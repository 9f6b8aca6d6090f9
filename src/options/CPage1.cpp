#include "options/CPage1.h"

#include "res/OptionPageTemplates.h"
#include "ui/DataExchange.h"

using namespace res::page1;

CPage1::CPage1() : ui::PropertyPage(res::Page1Template()) { m_pspFlags &= ~ui::PSP_HASHELP; }

void CPage1::DoDataExchange(ui::DataExchange& dx) {
    ui::PropertyPage::DoDataExchange(dx);
    ui::DdxCheck(dx, IDC_WATCHDIR, WatchDir);
    ui::DdxCheck(dx, IDC_RENEW_ON_START, RenewListOnStart);
    ui::DdxRadio(dx, IDC_ADD_SORTED, AddlistStyle);
    ui::DdxCheck(dx, IDC_RESHUFFLE, ReShuffle);
    ui::DdxCheck(dx, IDC_CHANGE_ON_START, ChangeOnStart);
    ui::DdxCheck(dx, IDC_BMP, BMP);
    ui::DdxCheck(dx, IDC_JPG, JPG);
    ui::DdxCheck(dx, IDC_JPEG, JPEG);
    ui::DdxCheck(dx, IDC_GIF, GIF);
    ui::DdxCheck(dx, IDC_PNG, PNG);
    ui::DdxCheck(dx, IDC_HTML, HTML);
    ui::DdxCheck(dx, IDC_HTM, HTM);
}
