#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/DialogTemplate.h"
#include "ui/Window.h"

namespace ui {

class DataExchange;

// A dialog built from a template and run modally. DoModal creates the window and its
// controls, sends WM_INITDIALOG (OnInitDialog), disables the owner, shows the dialog when its
// template says so, and runs the loop until EndDialog; then it destroys the window and
// returns the value given to EndDialog.
//
// The dialog handles IDOK (OnOK), IDCANCEL (OnCancel) and turns WM_CLOSE into IDCANCEL; Enter
// and Esc arrive as those commands (see ui/Input.h). UI thread only.
class Dialog : public Window {
public:
    explicit Dialog(const DialogTemplate& dialogTemplate, Window* parent = nullptr);
    ~Dialog() override;

    const DialogTemplate& Template() const { return m_template; }

    virtual INT_PTR DoModal();
    // DoModal in three steps, for a caller that runs the loop itself (the test harness).
    void StartModal();
    INT_PTR FinishModalRun();

    void EndDialog(int result);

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
    // The id Enter chooses: the template's default push button, else IDOK.
    int DefaultCommandId() const;

protected:
    Dialog(const DialogTemplate& dialogTemplate, Window* parent, WindowKind kind);

    bool ProcessMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // How a dialog created by CreateFromTemplate is made known to the view.
    enum class Announcement { Now, WithParent };
    // Creates the window and its controls at `origin` (dialog units; children only), announces
    // them to the view (now, or as part of a parent announced later) and sends WM_INITDIALOG.
    // As a child of `parent` for property pages and appended templates, else owned by it.
    void CreateFromTemplate(Window* parent, bool asChild, Layout origin = {},
                            Announcement announcement = Announcement::Now);
    // Gives the focus to the first control that takes the Tab key, as dialogs open.
    void FocusFirstTabStop();
    Window* ParentWindow() const { return m_parentWindow; }

private:
    friend class PropertySheet;
    friend class FileDialog;

    std::unique_ptr<Window> MakeControl(const ControlTemplate& control);
    void BindAutoBuddies();

    DialogTemplate m_template;
    Window* m_parentWindow;
    std::vector<std::unique_ptr<Window>> m_controls;
    bool m_modalBegun = false;
};

}  // namespace ui
