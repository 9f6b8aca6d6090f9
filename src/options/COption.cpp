/*
 * Builds the options sheet with its caption and parent, with no Help button and no Apply button,
 * and adds the four pages in tab order.
 */
#include "options/COption.h"

#include "res/Texts.h"

COption::COption(ui::Window* parent, const settings::Settings& settings, bool startAtLogin)
    : ui::PropertySheet(res::text::kOptionsCaption, parent, 0), m_settings(settings), m_startAtLogin(startAtLogin) {
    m_pshFlags &= ~ui::PSH_HASHELP;
    m_pshFlags |= ui::PSH_NOAPPLYNOW;
    AddPage(m_page1);
    AddPage(m_page2);
    AddPage(m_page3);
    AddPage(m_page4);
}
