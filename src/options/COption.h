#pragma once

#include "options/CPage1.h"
#include "options/CPage2.h"
#include "options/CPage3.h"
#include "options/CPage4.h"
#include "ui/PropertySheet.h"

// The options sheet "詳細設定": its four pages in tab order, opening on the first. OK and
// Cancel are the sheet's own; there is no Help and no Apply button.
class COption : public ui::PropertySheet {
public:
    explicit COption(ui::Window* parent);

    CPage1 m_page1;
    CPage2 m_page2;
    CPage3 m_page3;
    CPage4 m_page4;
};
