/*
 * Runs a window as a modal dialog in three phases. StartModal builds it through BuildModal, shows
 * it, disables its owner and pushes it on the Runtime's modal stack. RunModalLoop runs a nested
 * RunUntil on the shared loop until EndDialog or destruction. FinishModalRun undoes BeginModal and
 * destroys the window. m_modalBegun records whether the middle phase started, so a window that
 * failed or ended during its build is only destroyed.
 */
#include "ui/ModalWindow.h"

#include <iostream>

#include "ui/ControlRegistry.h"
#include "ui/Runtime.h"
#include "ui/ThreadCheck.h"

namespace ui {

ModalWindow::ModalWindow(WindowKind kind, Window* parent) : Window(kind), m_parentWindow(parent) {}

ModalWindow::~ModalWindow() {
    // Destroy while the controls still exist; a derived part is already gone here.
    if (IsCreated()) Window::DestroyWindow();
}

Window* ModalWindow::Owner() {
    if (m_parentWindow != nullptr) return m_parentWindow;
    Window* main = Runtime::Current().MainWindow();
    // Without a parent the main window is the owner, except when this window is the main window
    // and would own itself.
    return main != this ? main : nullptr;
}

base::Status ModalWindow::CreateWithControls(const CreateParams& params, std::span<const ControlTemplate> controls) {
    base::Result<std::vector<std::unique_ptr<Window>>> models = MakeControls(controls);
    // Every control model is made before anything is created, so a failing template leaves no
    // window behind.
    if (!models) return models.GetError();
    Create(params);
    m_controls = std::move(models.Value());
    // m_controls[i] belongs to controls[i]; the children are created after Create, so their parent
    // already exists.
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& control = controls[i];
        CreateParams child;
        child.parent = this;
        child.child = true;
        child.id = control.id;
        child.text = control.text;
        child.style = control.style | WS_CHILD | WS_VISIBLE;
        child.layout = {control.x, control.y, control.cx, control.cy};
        child.resourceId = control.resourceId;
        m_controls[i]->Create(child);
    }
    return {};
}

DialogResult ModalWindow::DoModal() {
    StartModal();
    if (IsCreated()) RunModalLoop();
    return FinishModalRun();
}

void ModalWindow::StartModal() {
    // Reset, so the same object can run DoModal again.
    m_modalBegun = false;
    m_modalEnded = false;
    m_buildError.clear();
    if (base::Status built = BuildModal(); !built) {
        if (IsCreated()) Window::DestroyWindow();
        m_buildError = built.GetError().message;
        std::cerr << Runtime::Current().AppCaption() << ": a window cannot be opened: " << m_buildError << '\n';
        EndDialog(kDialogFailed);
        return;
    }
    // BuildModal may already have ended the dialog; then it is neither shown nor begun, and
    // FinishModalRun only destroys it.
    if (!IsCreated() || IsModalEnded()) return;
    if (ShowsWhenBuilt()) ShowWindow(SW_SHOW);
    BeginModal();
    m_modalBegun = true;
}

DialogResult ModalWindow::FinishModalRun() {
    // The result is read before the window is destroyed.
    DialogResult result = ModalResult();
    if (IsCreated()) {
        if (m_modalBegun) {
            FinishModal();
        } else {
            DestroyWindow();
        }
    }
    AfterModal();
    return result;
}

void ModalWindow::EndDialog(int result) {
    m_modalEnded = true;
    // Any number may end a dialog; the enumeration's fixed type holds every int.
    m_modalResult = static_cast<DialogResult>(result);
}

void ModalWindow::BeginModal() {
    CheckUiThread();
    // 0 remains the result when the window is destroyed without EndDialog.
    m_modalResult = static_cast<DialogResult>(0);
    m_ownerWasEnabled = false;
    if (Window* owner = GetOwner()) {
        // The return is taken as whether the owner was already disabled, so FinishModal enables
        // only an owner this call disabled.
        m_ownerWasEnabled = !owner->EnableWindow(false);
    }
    Runtime::Current().PushModal(*this);
    GetView().ModalStarted(*this);
}

void ModalWindow::RunModalLoop() {
    // The loop also ends when something destroys the window without EndDialog.
    Loop().RunUntil([this] { return m_modalEnded || !IsCreated(); });
}

void ModalWindow::FinishModal() {
    Runtime::Current().PopModal(*this);
    GetView().ModalEnded(*this);
    // The owner comes back before this window goes, so the focus has somewhere to return.
    if (Window* owner = GetOwner(); owner != nullptr && m_ownerWasEnabled) owner->EnableWindow(true);
    DestroyWindow();
}

Window* ModalWindow::FirstTabStop() const {
    for (Window* child : Children()) {
        // The first child in Children order that is a tab stop, enabled and visible wins.
        if ((child->Style() & WS_TABSTOP) != 0 && child->IsWindowEnabled() && child->IsWindowVisible()) return child;
    }
    return nullptr;
}

void ModalWindow::GotoDlgCtrl(Window* control) {
    if (control == nullptr) return;
    // An edit's whole text is selected, from 0 to -1, before it gets the focus.
    if (control->Kind() == WindowKind::Edit) control->SendMessage(EM_SETSEL, 0, -1);
    control->SetFocus();
}

void ModalWindow::FocusFirstTabStop() { GotoDlgCtrl(FirstTabStop()); }

LRESULT ModalWindow::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The close box becomes an IDCANCEL click, so it runs through the same handler as Cancel.
    if (message == WM_CLOSE) return SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
    return Window::DefWindowProc(message, wParam, lParam);
}

}  // namespace ui
