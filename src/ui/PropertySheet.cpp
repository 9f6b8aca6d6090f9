#include "ui/PropertySheet.h"

#include <algorithm>

#include "ui/Button.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"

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
    : Window(WindowKind::PropertySheet), m_caption(std::move(caption)), m_parentWindow(parent),
      m_startPage(startPage) {}

PropertySheet::~PropertySheet() {
    if (IsCreated()) Window::DestroyWindow();
}

void PropertySheet::AddPage(PropertyPage& page) { m_pages.push_back(&page); }

void PropertySheet::CreateSheet() {
    int pageWidth = 0;
    int pageHeight = 0;
    for (PropertyPage* page : m_pages) {
        pageWidth = std::max(pageWidth, page->Template().cx);
        pageHeight = std::max(pageHeight, page->Template().cy);
    }
    int width = pageWidth + 2 * kMargin;
    int height = pageHeight + kTabHeight + 3 * kMargin + kButtonHeight;
    Window* owner = m_parentWindow ? m_parentWindow : Runtime::Current().MainWindow();
    CreateParams params;
    params.parent = owner;
    params.text = m_caption;
    params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    params.layout = {0, 0, width, height};
    Create(params);

    int buttonTop = height - kMargin - kButtonHeight;
    struct ButtonSpec {
        int id;
        WindowKind kind;
        const char* text;
        int x;
    };
    const ButtonSpec specs[] = {
        {kOkId, WindowKind::DefPushButton, "OK", width - 2 * (kButtonWidth + kMargin)},
        {kCancelId, WindowKind::PushButton, "キャンセル", width - (kButtonWidth + kMargin)},
    };
    m_buttons.clear();
    for (const ButtonSpec& spec : specs) {
        auto button = std::make_unique<ButtonControl>(spec.kind);
        CreateParams buttonParams;
        buttonParams.parent = this;
        buttonParams.child = true;
        buttonParams.id = spec.id;
        buttonParams.text = spec.text;
        buttonParams.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        buttonParams.layout = {spec.x, buttonTop, kButtonWidth, kButtonHeight};
        button->Create(buttonParams);
        m_buttons.push_back(std::move(button));
    }
    Announce();
}

void PropertySheet::ShowPage(int index) {
    PropertyPage& page = *m_pages[index];
    if (!page.IsCreated()) {
        page.CreateFromTemplate(this, true, {kMargin, kMargin + kTabHeight, 0, 0});
    }
    if (m_active >= 0 && m_active != index) m_pages[m_active]->ShowWindow(SW_HIDE);
    m_active = index;
    page.ShowWindow(SW_SHOW);
    page.OnSetActive();
    NotifyView(Change::ActivePage);
}

bool PropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) return false;
    if (index == m_active) return true;
    if (m_active >= 0 && !m_pages[m_active]->OnKillActive()) return false;
    ShowPage(index);
    return true;
}

INT_PTR PropertySheet::DoModal() {
    if (m_pages.empty()) return IDCANCEL;
    m_active = -1;
    CreateSheet();
    ShowPage(std::clamp(m_startPage, 0, GetPageCount() - 1));
    ShowWindow(SW_SHOW);
    BeginModal();
    RunModalLoop();
    INT_PTR result = ModalResult();
    FinishModal();
    return result;
}

void PropertySheet::PressOk() {
    if (m_active >= 0 && !m_pages[m_active]->OnKillActive()) return;
    for (PropertyPage* page : m_pages) {
        if (page->IsCreated()) page->OnOK();
    }
    EndModalLoop(IDOK);
}

void PropertySheet::PressCancel() {
    for (PropertyPage* page : m_pages) {
        if (page->IsCreated()) page->OnCancel();
    }
    EndModalLoop(IDCANCEL);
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

LRESULT PropertySheet::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        PressCancel();
        return 0;
    }
    return Window::DefWindowProc(message, wParam, lParam);
}

}  // namespace ui
