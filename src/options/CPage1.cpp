/*
 * Binds the list page's check boxes and radio group to the sheet's copy of the settings, in both
 * directions of the exchange.
 */
#include "options/CPage1.h"

#include "res/OptionPageTemplates.h"
#include "ui/DataExchange.h"

using namespace res::page1;

// The type check boxes stand in the order of the file types, from IDC_BMP on.
static_assert(IDC_HTM == IDC_BMP + settings::kFileTypeCount - 1);

CPage1::CPage1(settings::Settings& settings) : ui::PropertyPage(res::Page1Template()), m_settings(settings) {
    m_pspFlags &= ~ui::PSP_HASHELP;
}

void CPage1::DoDataExchange(ui::DataExchange& dx) {
    ui::PropertyPage::DoDataExchange(dx);
    ui::DdxCheck(dx, IDC_WATCHDIR, m_settings.WatchDir);
    ui::DdxCheck(dx, IDC_RENEW_ON_START, m_settings.RenewListOnStart);
    // AddlistStyle is exchanged through the radio group that begins with IDC_ADD_SORTED.
    ui::DdxRadio(dx, IDC_ADD_SORTED, m_settings.AddlistStyle);
    // Box IDC_BMP + i holds the i-th file type field; for example, i = 2 binds IDC_BMP + 2 to
    // kFileTypeFields[2].
    for (int i = 0; i < settings::kFileTypeCount; ++i) {
        ui::DdxCheck(dx, IDC_BMP + i, m_settings.*settings::kFileTypeFields[i]);
    }
    ui::DdxCheck(dx, IDC_RESHUFFLE, m_settings.ReShuffle);
    ui::DdxCheck(dx, IDC_CHANGE_ON_START, m_settings.ChangeOnStart);
}
