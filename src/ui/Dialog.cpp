#include "ui/Dialog.h"

#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/DataExchange.h"
#include "ui/Edit.h"
#include "ui/HotKey.h"
#include "ui/ListBox.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"
#include "ui/UpDown.h"

namespace ui {

Dialog::Dialog(const DialogTemplate& dialogTemplate, Window* parent)
    : Dialog(dialogTemplate, parent, WindowKind::Dialog) {}

Dialog::Dialog(const DialogTemplate& dialogTemplate, Window* parent, WindowKind kind)
    : Window(kind), m_template(dialogTemplate), m_parentWindow(parent) {}

Dialog::~Dialog() {
    // Destroy while this is still a Dialog and the controls still exist.
    if (IsCreated()) Window::DestroyWindow();
}

std::unique_ptr<Window> Dialog::MakeControl(const ControlTemplate& control) {
    switch (control.kind) {
        case WindowKind::ListBox: return std::make_unique<ListBoxControl>();
        case WindowKind::Edit: return std::make_unique<EditControl>();
        case WindowKind::PushButton:
        case WindowKind::DefPushButton:
        case WindowKind::CheckBox:
        case WindowKind::RadioButton:
        case WindowKind::GroupBox: return std::make_unique<ButtonControl>(control.kind);
        case WindowKind::HotKey: return std::make_unique<HotKeyControl>();
        case WindowKind::UpDown: return std::make_unique<UpDownControl>();
        case WindowKind::ComboBox: return std::make_unique<ComboBoxControl>();
        case WindowKind::Label:
        case WindowKind::Icon:
        default: return std::make_unique<StaticControl>(control.kind);
    }
}

void Dialog::CreateFromTemplate(Window* parent, bool asChild, Layout origin, Announcement announcement) {
    Window* owner = parent;
    if (!asChild && owner == nullptr) {
        Window* main = Runtime::Current().MainWindow();
        if (main != this) owner = main;
    }
    CreateParams params;
    params.parent = owner;
    params.child = asChild;
    params.text = m_template.caption;
    params.style = m_template.style;
    params.exStyle = m_template.exStyle;
    params.layout = {origin.x, origin.y, m_template.cx, m_template.cy};
    params.id = m_template.id;
    Create(params);

    m_controls.clear();
    for (const ControlTemplate& control : m_template.controls) {
        std::unique_ptr<Window> window = MakeControl(control);
        CreateParams childParams;
        childParams.parent = this;
        childParams.child = true;
        childParams.id = control.id;
        childParams.text = control.text;
        childParams.style = control.style | WS_CHILD | WS_VISIBLE;
        childParams.layout = {control.x, control.y, control.cx, control.cy};
        childParams.resourceId = control.resourceId;
        window->Create(childParams);
        m_controls.push_back(std::move(window));
    }
    BindAutoBuddies();
    if (announcement == Announcement::Now) Announce();
    bool focusDefault = WindowProc(WM_INITDIALOG, 0, 0) != 0;
    if (focusDefault && !asChild) FocusFirstTabStop();
}

void Dialog::FocusFirstTabStop() {
    for (Window* child : Children()) {
        if ((child->Style() & WS_TABSTOP) != 0 && child->IsWindowEnabled() && child->IsWindowVisible()) {
            child->SetFocus();
            return;
        }
    }
}

void Dialog::BindAutoBuddies() {
    for (size_t i = 1; i < m_controls.size(); ++i) {
        auto* upDown = dynamic_cast<UpDownControl*>(m_controls[i].get());
        if (upDown != nullptr && (upDown->Style() & UDS_AUTOBUDDY) != 0) {
            upDown->BindBuddy(m_controls[i - 1].get());
        }
    }
}

void Dialog::StartModal() {
    CreateFromTemplate(m_parentWindow, false);
    m_modalBegun = false;
    // A dialog that ended in OnInitDialog is never shown and never runs a loop.
    if (!IsCreated() || IsModalEnded()) return;
    if ((m_template.style & WS_VISIBLE) != 0) ShowWindow(SW_SHOW);
    BeginModal();
    m_modalBegun = true;
}

INT_PTR Dialog::FinishModalRun() {
    INT_PTR result = ModalResult();
    if (!IsCreated()) return result;
    if (m_modalBegun) {
        FinishModal();
    } else {
        DestroyWindow();
    }
    return result;
}

INT_PTR Dialog::DoModal() {
    StartModal();
    if (IsCreated()) RunModalLoop();
    return FinishModalRun();
}

void Dialog::EndDialog(int result) { EndModalLoop(result); }

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void Dialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::UpdateData(bool saveAndValidate) {
    DataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

bool Dialog::ProcessMessageMap(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_COMMAND && HiWord(wParam) == BN_CLICKED) {
        if (LoWord(wParam) == IDOK) {
            OnOK();
            result = 0;
            return true;
        }
        if (LoWord(wParam) == IDCANCEL) {
            OnCancel();
            result = 0;
            return true;
        }
    }
    if (message == WM_INITDIALOG) {
        result = OnInitDialog() ? 1 : 0;
        return true;
    }
    return false;
}

LRESULT Dialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        return SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
    }
    return Window::DefWindowProc(message, wParam, lParam);
}

void Dialog::SetDlgItemText(int id, const std::string& text) {
    if (Window* item = GetDlgItem(id)) item->SetWindowText(text);
}

std::string Dialog::GetDlgItemText(int id) const {
    Window* item = GetDlgItem(id);
    return item ? item->GetWindowText() : std::string();
}

void Dialog::CheckDlgButton(int id, int check) {
    if (Window* item = GetDlgItem(id)) item->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

int Dialog::IsDlgButtonChecked(int id) const {
    Window* item = GetDlgItem(id);
    return item ? static_cast<int>(item->SendMessage(BM_GETCHECK)) : 0;
}

int Dialog::DefaultCommandId() const {
    for (Window* child : Children()) {
        if (child->Kind() == WindowKind::DefPushButton) return child->GetDlgCtrlID();
    }
    return IDOK;
}

}  // namespace ui
