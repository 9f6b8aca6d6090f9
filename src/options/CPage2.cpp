/*
 * Options page for the Centre or Tile choice, the area rule, conversion and its three methods,
 * bound to the sheet's copy of the settings. DoDataExchange moves the check boxes, the radio pair
 * and the cancel rate between controls and settings, and rejects a rate outside 20 to 100. The
 * click handlers keep the controls consistent: Centre and Tile turn the area-rule controls off and
 * on, the convert box turns the three methods on or off, and no method box may leave all three
 * unchecked.
 */
#include "options/CPage2.h"

#include "res/OptionPageTemplates.h"
#include "ui/DataExchange.h"
#include "ui/MessageMap.h"
#include "ui/UpDown.h"

using namespace res::page2;

namespace {
// Bounds shared by the rate's validation and the spin control's range.
constexpr int kLowestRate = 20;
constexpr int kHighestRate = 100;
}  // namespace

CPage2::CPage2(settings::Settings& settings) : ui::PropertyPage(res::Page2Template()), m_settings(settings) {
    m_pspFlags &= ~ui::PSP_HASHELP;
}

bool CPage2::ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) {
    static const ui::MessageMap<CPage2> map{
        ui::MapCommand(IDC_CENTRE, &CPage2::OnCentre),
        ui::MapCommand(IDC_TILE, &CPage2::OnTile),
        ui::MapCommand(IDC_DO_CONVERT, &CPage2::OnDoConvert),
        ui::MapCommand(IDC_FIT_TO_LARGER, &CPage2::OnFitToLarger),
        ui::MapCommand(IDC_FIT_TO_SMALLER, &CPage2::OnFitToSmaller),
        ui::MapCommand(IDC_AUTO_SCROLL, &CPage2::OnAutoScroll),
    };
    // Commands not in this page's map go on to the base page.
    return map.Dispatch(*this, message, wParam, lParam, result) ||
           ui::PropertyPage::ProcessMessageMap(message, wParam, lParam, result);
}

void CPage2::DoDataExchange(ui::DataExchange& dx) {
    ui::PropertyPage::DoDataExchange(dx);
    ui::DdxCheck(dx, IDC_CANCEL_ORDER, m_settings.CancelOrder);
    ui::DdxCheck(dx, IDC_DO_CONVERT, m_settings.DoConvert);
    ui::DdxCheck(dx, IDC_FIT_TO_LARGER, m_settings.FitToLarger);
    ui::DdxCheck(dx, IDC_FIT_TO_SMALLER, m_settings.FitToSmaller);
    ui::DdxCheck(dx, IDC_AUTO_SCROLL, m_settings.AutoScroll);
    ui::DdxRadio(dx, IDC_CENTRE, m_settings.Style);
    ui::DdxText(dx, IDC_CANCEL_RATE, m_settings.CancelRate);
    // Validates the rate just read from the edit, so 20 and 100 are accepted and 19 or 101 are
    // refused.
    ui::DdvMinMaxInt(dx, m_settings.CancelRate, kLowestRate, kHighestRate);
}

// A Style the settings file holds other than 0 and 1 checks neither button (the exchange
// already did that) and leaves the area rule as it is. The edit and its text are left alone
// here, so with Style 0 they stay enabled until a placement button is clicked.
bool CPage2::OnInitDialog() {
    ui::PropertyPage::OnInitDialog();
    if (m_settings.Style == 0) {
        CheckDlgButton(IDC_CENTRE, 1);
        CheckDlgButton(IDC_TILE, 0);
        GetDlgItem(IDC_CANCEL_ORDER)->EnableWindow(false);
    } else if (m_settings.Style == 1) {
        CheckDlgButton(IDC_CENTRE, 0);
        CheckDlgButton(IDC_TILE, 1);
        GetDlgItem(IDC_CANCEL_ORDER)->EnableWindow(true);
    }
    // Reads the convert check box as it now stands, not m_settings.DoConvert.
    EnableMethods();
    // The spin control offers the same range that the exchange validates.
    ui::UpDown(GetDlgItem(IDC_CANCEL_RATE_SPIN)).SetRange32(kLowestRate, kHighestRate);
    return true;
}

// Centre turns these three controls off and Tile turns them on, so the rate edit and its label
// follow the same rule as the order box.
void CPage2::EnableAreaRule(bool enable) {
    for (int id : {IDC_CANCEL_ORDER, IDC_CANCEL_RATE_TEXT, IDC_CANCEL_RATE}) GetDlgItem(id)->EnableWindow(enable);
}

void CPage2::EnableMethods() {
    const bool enable = IsDlgButtonChecked(IDC_DO_CONVERT) != 0;
    for (int id : {IDC_FIT_TO_LARGER, IDC_FIT_TO_SMALLER, IDC_AUTO_SCROLL}) GetDlgItem(id)->EnableWindow(enable);
}

// If the click left both other methods unchecked, the clicked box is checked again. For example,
// with only Fit to larger checked, unchecking it checks it once more, so at least one method stays
// chosen.
void CPage2::KeepOneMethod(int clicked, int other1, int other2) {
    if (IsDlgButtonChecked(other1) == 0 && IsDlgButtonChecked(other2) == 0) CheckDlgButton(clicked, 1);
}

void CPage2::OnCentre() { EnableAreaRule(false); }
void CPage2::OnTile() { EnableAreaRule(true); }
void CPage2::OnDoConvert() { EnableMethods(); }
void CPage2::OnFitToLarger() { KeepOneMethod(IDC_FIT_TO_LARGER, IDC_FIT_TO_SMALLER, IDC_AUTO_SCROLL); }
void CPage2::OnFitToSmaller() { KeepOneMethod(IDC_FIT_TO_SMALLER, IDC_AUTO_SCROLL, IDC_FIT_TO_LARGER); }
void CPage2::OnAutoScroll() { KeepOneMethod(IDC_AUTO_SCROLL, IDC_FIT_TO_LARGER, IDC_FIT_TO_SMALLER); }
