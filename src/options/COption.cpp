#include "options/COption.h"

#include "res/Texts.h"

COption::COption(ui::Window* parent) : ui::PropertySheet(res::text::kOptionsCaption, parent, 0) {
    AddPage(m_page1);
    AddPage(m_page2);
    AddPage(m_page3);
    AddPage(m_page4);
}
