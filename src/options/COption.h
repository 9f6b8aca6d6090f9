#pragma once

#include "options/CPage1.h"
#include "options/CPage2.h"
#include "options/CPage3.h"
#include "options/CPage4.h"
#include "settings/Settings.h"
#include "ui/PropertySheet.h"

// The options sheet "詳細設定": its four pages in tab order, opening on the first. It edits a
// copy of the settings, made when it is built, and of whether the program starts at login;
// its pages bind their controls to the copies. OK and Cancel are the sheet's own; there is no
// Help and no Apply button.
class COption : public ui::PropertySheet {
public:
    COption(ui::Window* parent, const settings::Settings& settings, bool startAtLogin);

    // The settings as the pages left them: after OK, what the user chose.
    const settings::Settings& Settings() const { return m_settings; }
    bool StartAtLogin() const { return m_startAtLogin != 0; }

private:
    settings::Settings m_settings;
    int m_startAtLogin;
    CPage1 m_page1{m_settings};
    CPage2 m_page2{m_settings};
    CPage3 m_page3{m_settings, m_startAtLogin};
    CPage4 m_page4{m_settings};
};
