/*
 * Lays out a modal sheet around its largest page, with OK and Cancel below, and routes the
 * buttons' clicks to the pages. Each page is built the first time its tab is shown. BuildModal
 * checks every page's controls first, then creates the sheet and shows the start page.
 * SetActivePage and TurnPage ask the active page's OnKillActive before switching. Pages are held
 * by pointer, so each added page must outlive the sheet's run.
 */
#include "ui/PropertySheet.h"

#include <algorithm>
#include <string>

#include "ui/ControlRegistry.h"
#include "ui/Messages.h"

namespace ui {

namespace {
// Margins of the sheet around its pages, in dialog units.
constexpr int kMargin = 7;
constexpr int kTabHeight = 14;
constexpr int kButtonHeight = 14;
constexpr int kButtonWidth = 50;
}  // namespace

PropertyPage::PropertyPage(const DialogTemplate& pageTemplate)
    : Dialog(pageTemplate, nullptr, WindowKind::PropertyPage) {}

PropertySheet::PropertySheet(std::string caption, Window* parent, int startPage)
    : ModalWindow(WindowKind::PropertySheet, parent), m_caption(std::move(caption)), m_startPage(startPage) {}

PropertySheet::~PropertySheet() {
    if (IsCreated()) Window::DestroyWindow();
}

void PropertySheet::AddPage(PropertyPage& page) { m_pages.push_back(&page); }

base::Status PropertySheet::CreateSheet() {
    int pageWidth = 0;
    int pageHeight = 0;
    for (PropertyPage* page : m_pages) {
        pageWidth = std::max(pageWidth, page->Template().cx);
        pageHeight = std::max(pageHeight, page->Template().cy);
    }
    int width = pageWidth + 2 * kMargin;
    // Pages of 200 by 120 give a sheet 214 wide and 120 + 14 + 21 + 14 = 169 high: one margin
    // above the tabs, one between page and buttons, and one below the buttons.
    int height = pageHeight + kTabHeight + 3 * kMargin + kButtonHeight;
    CreateParams params;
    params.parent = Owner();
    params.text = m_caption;
    params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    params.layout = {0, 0, width, height};

    // The buttons sit one margin above the bottom edge and are right-aligned: in a 214-wide sheet
    // Cancel starts at 214 - 57 = 157 and OK at 214 - 114 = 100.
    const int buttonTop = height - kMargin - kButtonHeight;
    const ControlTemplate buttons[] = {
        {kOkId, WindowKind::DefPushButton, "OK", width - 2 * (kButtonWidth + kMargin), buttonTop, kButtonWidth,
         kButtonHeight, WS_TABSTOP, 0},
        {kCancelId, WindowKind::PushButton, "キャンセル", width - (kButtonWidth + kMargin), buttonTop, kButtonWidth,
         kButtonHeight, WS_TABSTOP, 0},
    };
    if (base::Status created = CreateWithControls(params, buttons); !created) return created;
    Announce();
    return {};
}

base::Status PropertySheet::ShowPage(int index) {
    PropertyPage& page = *m_pages[index];
    if (!page.IsCreated()) {
        // A page is created on its first showing, as a child placed below the tab row; later
        // showings reuse its window.
        base::Status created = page.CreateFromTemplate(this, true, {kMargin, kMargin + kTabHeight, 0, 0});
        if (!created) return created;
    }
    // The old page is hidden only when it differs from the new one, so a page shown again stays
    // visible.
    if (m_active >= 0 && m_active != index) m_pages[m_active]->ShowWindow(SW_HIDE);
    m_active = index;
    page.ShowWindow(SW_SHOW);
    page.OnSetActive();
    NotifyView(Change::ActivePage);
    return {};
}

bool PropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) return false;
    if (index == m_active) return true;
    if (m_active >= 0 && !m_pages[m_active]->OnKillActive()) return false;
    return ShowPage(index).Ok();
}

base::Status PropertySheet::BuildModal() {
    // Reset so that a second run starts with no page active and the first ShowPage hides nothing.
    m_active = -1;
    if (m_pages.empty()) {
        EndDialog(IDCANCEL);
        return {};
    }
    // Pages are created as their tabs are first shown; one that could not be built would leave a
    // tab that never opens, so every page's controls are tried before the sheet opens.
    for (PropertyPage* page : m_pages) {
        base::Result<std::vector<std::unique_ptr<Window>>> controls = MakeControls(page->Template().controls);
        if (!controls) {
            return base::Error{"property sheet \"" + m_caption + "\", page " + std::to_string(page->Template().id) +
                               ": " + controls.GetError().message};
        }
    }
    if (base::Status created = CreateSheet(); !created) return created;
    // An out-of-range start page is clamped: 5 with three pages opens page 2, and -1 opens page 0.
    if (base::Status shown = ShowPage(std::clamp(m_startPage, 0, GetPageCount() - 1)); !shown) return shown;
    // The sheet opens with the focus on its tab row, which comes first in its tab order.
    SetFocus();
    return {};
}

bool PropertySheet::TurnPage(int step) {
    const int count = GetPageCount();
    if (count == 0 || m_active < 0) return false;
    // The double modulo wraps negative steps: from page 0 of three, step -1 gives (-1 % 3 + 3) % 3
    // = 2.
    if (!SetActivePage(((m_active + step) % count + count) % count)) return false;
    PropertyPage& page = *m_pages[m_active];
    if (Window* first = page.FirstTabStop()) {
        page.GotoDlgCtrl(first);
    } else {
        SetFocus();
    }
    return true;
}

void PropertySheet::PressOk() {
    // A page that refuses to be left keeps the sheet open, and no page gets OnOK.
    if (m_active >= 0 && !m_pages[m_active]->OnKillActive()) return;
    for (PropertyPage* page : m_pages) {
        if (page->IsCreated()) page->OnOK();
    }
    EndDialog(IDOK);
}

void PropertySheet::PressCancel() {
    for (PropertyPage* page : m_pages) {
        if (page->IsCreated()) page->OnCancel();
    }
    EndDialog(IDCANCEL);
}

bool PropertySheet::ProcessMessageMap(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND || HiWord(wParam) != BN_CLICKED) return false;
    result = 0;
    if (LoWord(wParam) == kOkId) {
        PressOk();
        return true;
    }
    if (LoWord(wParam) == kCancelId) {
        PressCancel();
        return true;
    }
    return false;
}

}  // namespace ui
