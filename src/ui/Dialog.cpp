/*
 * Builds a dialog from its template and routes its commands. CreateFromTemplate creates the window
 * and controls, binds up-down buddies and announces them. It then sends WM_INITDIALOG, which the
 * message map turns into OnInitDialog, and that loads members into controls with
 * UpdateData(false). IDOK runs UpdateData(true) and ends the dialog only when no field was
 * refused; IDCANCEL ends it without saving.
 */
#include "ui/Dialog.h"

#include <string>

#include "ui/DataExchange.h"
#include "ui/Messages.h"
#include "ui/UpDown.h"

namespace ui {

Dialog::Dialog(const DialogTemplate& dialogTemplate, Window* parent)
    : Dialog(dialogTemplate, parent, WindowKind::Dialog) {}

Dialog::Dialog(const DialogTemplate& dialogTemplate, Window* parent, WindowKind kind)
    : ModalWindow(kind, parent), m_template(dialogTemplate) {}

Dialog::~Dialog() {
    // Destroy while this is still a Dialog and the controls still exist.
    if (IsCreated()) Window::DestroyWindow();
}

base::Status Dialog::BuildModal() { return CreateFromTemplate(Owner(), false); }

base::Status Dialog::CreateFromTemplate(Window* parent, bool asChild, Layout origin, Announcement announcement) {
    CreateParams params;
    params.parent = parent;
    params.child = asChild;
    params.text = m_template.caption;
    params.style = m_template.style;
    params.layout = {origin.x, origin.y, m_template.cx, m_template.cy};
    params.id = m_template.id;
    // A creation error comes back prefixed with "dialog " and the template id.
    if (base::Status created = CreateWithControls(params, m_template.controls); !created) {
        return base::Error{"dialog " + std::to_string(m_template.id) + ": " + created.GetError().message};
    }
    // Buddies are bound after every control exists and before WM_INITDIALOG, so OnInitDialog sees
    // them bound.
    BindAutoBuddies();
    if (announcement == Announcement::Now) Announce();
    // A nonzero WM_INITDIALOG result asks for default focus. A child, such as a property page or
    // appended template, leaves the focus to its parent.
    bool focusDefault = WindowProc(WM_INITDIALOG, 0, 0) != 0;
    if (focusDefault && !asChild) FocusFirstTabStop();
    return {};
}

void Dialog::BindAutoBuddies() {
    const std::vector<std::unique_ptr<Window>>& controls = Controls();
    // Starts at 1 because an auto-buddy up-down binds to the control just before it in template
    // order, and the first control has none.
    for (size_t i = 1; i < controls.size(); ++i) {
        auto* upDown = dynamic_cast<UpDownControl*>(controls[i].get());
        if (upDown != nullptr && (upDown->Style() & UDS_AUTOBUDDY) != 0) {
            upDown->BindBuddy(controls[i - 1].get());
        }
    }
}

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

// Each call makes a fresh DataExchange, so a refusal in one run does not stop the next.
bool Dialog::UpdateData(bool saveAndValidate) {
    DataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

bool Dialog::ProcessMessageMap(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    // Only button clicks of IDOK and IDCANCEL are handled here; other commands fall through
    // unhandled.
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

void Dialog::SetDlgItemText(int id, const std::string& text) {
    // An unknown id is ignored here; the getters below return an empty string or 0 for one.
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

}  // namespace ui
