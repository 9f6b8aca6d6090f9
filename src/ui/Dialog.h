#pragma once

#include <string>

#include "base/Result.h"
#include "ui/DialogTemplate.h"
#include "ui/ModalWindow.h"

namespace ui {

class DataExchange;

// A dialog built from a template and run modally (see ModalWindow). Opening it creates the
// window and its controls and sends WM_INITDIALOG (OnInitDialog); it shows itself when its
// template says so.
//
// The dialog handles IDOK (OnOK) and IDCANCEL (OnCancel); Enter and Esc arrive as those
// commands (see ui/Input.h). UI thread only.
class Dialog : public ModalWindow {
public:
    explicit Dialog(const DialogTemplate& dialogTemplate, Window* parent = nullptr);
    ~Dialog() override;

    const DialogTemplate& Template() const { return m_template; }

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange& dx);
    // Moves data between members and controls: true copies controls into members and
    // validates (false when a field was refused), false copies members into controls.
    bool UpdateData(bool saveAndValidate = true);

    // The control with the id, from the template; null when none.
    Window* GetDlgItem(int id) const { return Window::GetDlgItem(id); }
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;

protected:
    Dialog(const DialogTemplate& dialogTemplate, Window* parent, WindowKind kind);

    bool ProcessMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    base::Status BuildModal() override;
    bool ShowsWhenBuilt() const override { return (m_template.style & WS_VISIBLE) != 0; }

    // How a dialog created by CreateFromTemplate is made known to the view.
    enum class Announcement { Now, WithParent };
    // Creates the window and its controls at `origin` (dialog units; children only), announces
    // them to the view (now, or as part of a parent announced later) and sends WM_INITDIALOG.
    // As a child of `parent` for property pages and appended templates, else owned by the
    // dialog's owner. Fails, creating nothing, when a control's kind has no class.
    base::Status CreateFromTemplate(Window* parent, bool asChild, Layout origin = {},
                                    Announcement announcement = Announcement::Now);

private:
    friend class PropertySheet;
    friend class FileDialog;

    void BindAutoBuddies();

    DialogTemplate m_template;
};

}  // namespace ui
