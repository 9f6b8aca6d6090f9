#pragma once

#include <string>
#include <vector>

#include "base/Result.h"
#include "ui/Dialog.h"
#include "ui/ModalWindow.h"

namespace ui {

// One page of a property sheet: a dialog template shown inside the sheet. The page's window
// is created the first time its tab is shown. Leaving the page runs OnKillActive, which
// validates the page's fields (UpdateData) and keeps the page when one is refused.
class PropertyPage : public Dialog {
public:
    explicit PropertyPage(const DialogTemplate& pageTemplate);

    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return UpdateData(true); }
    // The sheet ended with OK (after the active page was validated) or with Cancel.
    void OnOK() override {}
    void OnCancel() override {}

    // The caption of the page's tab.
    const std::string& Caption() const { return Template().caption; }

    // Flag kept for the program's page headers; the sheet shows no Help button anyway.
    unsigned m_pspFlags = 0;
};

inline constexpr unsigned PSP_HASHELP = 0x0020;
inline constexpr unsigned PSH_HASHELP = 0x0200;
inline constexpr unsigned PSH_NOAPPLYNOW = 0x0080;

// A modal property sheet: tabs of pages, with OK and キャンセル. The sheet itself stands for its
// tab row: it has the focus as the sheet opens, and Tab goes from it through the active page's
// controls in template order to OK and キャンセル. OK validates the active page,
// then gives every created page OnOK and ends with IDOK; Cancel, Esc or the close box give
// every created page OnCancel and end with IDCANCEL. It runs as every modal window does (see
// ModalWindow), and opens only when every page can be built; without pages it ends at once
// with IDCANCEL.
class PropertySheet : public ModalWindow {
public:
    PropertySheet(std::string caption, Window* parent = nullptr, int startPage = 0);
    ~PropertySheet() override;

    void AddPage(PropertyPage& page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    PropertyPage& GetPage(int index) const { return *m_pages[index]; }
    int GetActiveIndex() const { return m_active; }
    // Switches to the page: false when the current page refused to be left.
    bool SetActivePage(int index);
    // Switches `step` pages on, or back when negative, round from the last page to the first,
    // and gives the focus to the new page's first tab stop (the tab row when it has none), as
    // Ctrl+Tab and Ctrl+Shift+Tab do. False when the current page refused to be left.
    bool TurnPage(int step);

    // Sheet header flags (PSH_); kept as set, no Help or Apply button is ever shown.
    unsigned m_pshFlags = 0;

    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;

protected:
    bool ProcessMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    base::Status BuildModal() override;

private:
    base::Status CreateSheet();
    base::Status ShowPage(int index);
    void PressOk();
    void PressCancel();

    std::string m_caption;
    int m_startPage;
    int m_active = -1;
    std::vector<PropertyPage*> m_pages;
};

}  // namespace ui
