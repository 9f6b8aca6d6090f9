#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "ui/DialogTemplate.h"
#include "ui/Messages.h"
#include "ui/Window.h"

namespace ui {

// A top-level window that runs modally: dialogs, message boxes, the open-file dialog and
// property sheets all run this one way. DoModal builds the window and its controls
// (BuildModal, which also runs what the window does as it opens), shows it, disables its owner
// and runs the loop until EndDialog; then it gives the owner back its input, destroys the
// window and returns the value given to EndDialog.
//
// A window that ends while it is being built (as OnInitDialog may end a dialog) is never shown
// and never runs a loop. One that cannot be built (a control kind without a class) returns
// kDialogFailed, says why on stderr and keeps the reason in BuildError. WM_CLOSE is the
// IDCANCEL command, as the close box of every dialog is. UI thread only.
class ModalWindow : public Window {
public:
    ~ModalWindow() override;

    DialogResult DoModal();
    // DoModal in three steps, for a caller that runs the loop itself (the test harness).
    void StartModal();
    DialogResult FinishModalRun();

    // Ends the modal run with `result` when control returns to the loop.
    void EndDialog(int result);
    bool IsModalEnded() const { return m_modalEnded; }
    DialogResult ModalResult() const { return m_modalResult; }

    // Why the last DoModal returned kDialogFailed; empty when it did not.
    const std::string& BuildError() const { return m_buildError; }

    // The first control, in the order of the controls (the tab order), that takes the focus
    // by the Tab key: a tab stop, enabled and shown. Null when none does.
    Window* FirstTabStop() const;
    // Gives the control the focus as the dialog manager does: the text of an edit field is
    // selected, so what the user types replaces it.
    void GotoDlgCtrl(Window* control);

protected:
    ModalWindow(WindowKind kind, Window* parent);

    // Creates the window (with CreateWithControls) and does what the window does as it opens.
    // It may end the run already with EndDialog.
    virtual base::Status BuildModal() = 0;
    // Whether the window shows itself once built; a dialog does when its template says so.
    virtual bool ShowsWhenBuilt() const { return true; }
    // Called when the run is over and the window is gone.
    virtual void AfterModal() {}

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The parent given at construction, else the main window (unless this is the main window).
    Window* Owner();
    // Creates the window, then its controls from the templates in tab order, as children placed
    // in this window's dialog units. Every control's model is made before anything is created,
    // so a kind without a class fails with nothing half-built.
    base::Status CreateWithControls(const CreateParams& params, std::span<const ControlTemplate> controls);
    const std::vector<std::unique_ptr<Window>>& Controls() const { return m_controls; }
    // Gives the focus to the first tab stop, as a window opens whose initialisation named no
    // other control.
    void FocusFirstTabStop();

private:
    void BeginModal();
    void RunModalLoop();
    void FinishModal();

    Window* m_parentWindow;
    std::vector<std::unique_ptr<Window>> m_controls;
    bool m_modalBegun = false;
    bool m_modalEnded = false;
    DialogResult m_modalResult = kDialogFailed;
    bool m_ownerWasEnabled = false;
    std::string m_buildError;
};

}  // namespace ui
