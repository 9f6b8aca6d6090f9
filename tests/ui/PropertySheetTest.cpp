/*
 * Drives a three-page ui::PropertySheet through scripted user actions. The tests check when pages
 * are created, which pages OK and cancel reach, how a refused field keeps its page active, and how
 * Ctrl+Tab turns pages. Each CountingPage exchanges one edit field with m_value, limits it to
 * 20..100 and counts its init, OK and cancel calls. Sheet adds the pages in order, so tab indices
 * 0, 1 and 2 are first, second and third.
 */
#include <gtest/gtest.h>

#include "TestApp.h"
#include "ui/DataExchange.h"
#include "ui/Input.h"
#include "ui/Messages.h"
#include "ui/PropertySheet.h"

namespace {

using testing_support::TestApp;
namespace act = headless::act;

constexpr int kFieldId = 1200;

// Every page uses this child-window template with one bordered tab-stop edit at kFieldId.
ui::DialogTemplate PageTemplate(int id, const char* caption) {
    ui::DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.font = {"MS UI Gothic", 9};
    t.cx = 200;
    t.cy = 120;
    t.style = ui::WS_CHILD;
    t.controls = {{kFieldId, ui::WindowKind::Edit, "", 10, 10, 40, 12, ui::WS_BORDER | ui::WS_TABSTOP}};
    return t;
}

// A page with one integer field limited to 20..100, counting what the sheet did to it.
class CountingPage : public ui::PropertyPage {
public:
    CountingPage(int id, const char* caption) : ui::PropertyPage(PageTemplate(id, caption)) {}
    int m_value = 50;
    int m_inits = 0;
    int m_oks = 0;
    int m_cancels = 0;

    // Counts each creation before the base class sets the page up.
    bool OnInitDialog() override {
        ++m_inits;
        return PropertyPage::OnInitDialog();
    }
    // These only count and do not call the base class, so the tests see exactly how often the
    // sheet reached each page.
    void OnOK() override { ++m_oks; }
    void OnCancel() override { ++m_cancels; }
    // The text is read into m_value and then checked. A value such as 10 fails the check, which
    // shows the range message and stops the exchange.
    void DoDataExchange(ui::DataExchange& dx) override {
        ui::DdxText(dx, kFieldId, m_value);
        ui::DdvMinMaxInt(dx, m_value, 20, 100);
    }
};

struct Sheet {
    CountingPage first{801, "壁紙リスト"};
    CountingPage second{802, "配置方法"};
    CountingPage third{803, "タスクトレイ"};
    ui::PropertySheet sheet{"詳細設定"};
    Sheet() {
        sheet.AddPage(first);
        sheet.AddPage(second);
        sheet.AddPage(third);
    }
};

TEST(PropertySheet, PagesAreCreatedWhenFirstShownAndOkReachesOnlyThose) {
    TestApp app;
    Sheet s;
    // Only the first page exists when the sheet opens. The second is created when its tab is first
    // shown, keeps 80 across leaving and returning, and then Enter confirms.
    app.User().OnPropertySheet({
        act::Do([&](ui::Window&) {
            EXPECT_TRUE(s.first.IsCreated());
            EXPECT_FALSE(s.second.IsCreated());
            EXPECT_FALSE(s.third.IsCreated());
        }),
        act::SelectTab(1),
        act::Type(kFieldId, "80"),
        act::SelectTab(0),
        act::SelectTab(1),
        act::PressEnter(),
    });
    EXPECT_EQ(s.sheet.DoModal(), ui::IDOK);
    EXPECT_EQ(s.first.m_inits, 1);
    EXPECT_EQ(s.second.m_inits, 1) << "a page is created once, however often it is shown";
    EXPECT_EQ(s.third.m_inits, 0);
    // OK reaches only the two created pages, and the third page's value stays at its initial 50.
    EXPECT_EQ(s.first.m_oks, 1);
    EXPECT_EQ(s.second.m_oks, 1);
    EXPECT_EQ(s.third.m_oks, 0);
    EXPECT_EQ(s.second.m_value, 80);
    EXPECT_EQ(s.third.m_value, 50) << "a page never shown keeps its values";
}

TEST(PropertySheet, ARefusedFieldKeepsItsPageAndTheSheet) {
    TestApp app;
    Sheet s;
    // With 10 in the field, both the switch to tab 2 and the first Enter fail the range check.
    // Each failure shows the message once, which is why two texts are recorded; 20, the lowest
    // allowed value, then passes.
    app.User().OnPropertySheet({
        act::Type(kFieldId, "10"),
        act::SelectTab(2),
        act::Do([&](ui::Window&) {
            EXPECT_EQ(s.sheet.GetActiveIndex(), 0);
            EXPECT_FALSE(s.third.IsCreated());
        }),
        act::PressEnter(),
        act::Do([&](ui::Window&) { EXPECT_FALSE(s.sheet.IsModalEnded()); }),
        act::Type(kFieldId, "20"),
        act::PressEnter(),
    });
    EXPECT_EQ(s.sheet.DoModal(), ui::IDOK);
    EXPECT_EQ(s.first.m_value, 20);
    EXPECT_EQ(app.User().MessageBoxTexts(),
              (std::vector<std::string>{"20 から 100 までの整数を入力してください。",
                                        "20 から 100 までの整数を入力してください。"}));
}

// The sheet opens with the focus on its tab row (the sheet itself); Ctrl+Tab and Ctrl+Shift+Tab
// turn the pages round and put the focus on the first control of the page they turn to, unless
// the page being left refuses its value.
TEST(PropertySheet, OpensOnItsTabRowAndTurningAPageFocusesItsFirstControl) {
    TestApp app;
    Sheet s;
    app.User().OnPropertySheet({
        act::Do([&](ui::Window& top) {
            EXPECT_TRUE(top.HasFocus()) << "the tab row";
            EXPECT_TRUE(ui::input::TurnPage(s.sheet, 1));
            EXPECT_EQ(s.sheet.GetActiveIndex(), 1);
            EXPECT_TRUE(s.second.GetDlgItem(kFieldId)->HasFocus());
            // Turning back 2 from index 1 gives -1, which wraps round to index 2 of the 3 pages.
            EXPECT_TRUE(ui::input::TurnPage(s.sheet, -2));
            EXPECT_EQ(s.sheet.GetActiveIndex(), 2) << "back from the second page past the first to the last";
            EXPECT_TRUE(s.third.GetDlgItem(kFieldId)->HasFocus());
        }),
        act::Type(kFieldId, "10"),
        act::Do([&](ui::Window&) {
            EXPECT_FALSE(ui::input::TurnPage(s.sheet, 1));
            EXPECT_EQ(s.sheet.GetActiveIndex(), 2);
            EXPECT_TRUE(s.third.GetDlgItem(kFieldId)->HasFocus());
        }),
        act::PressEscape(),
    });
    EXPECT_EQ(s.sheet.DoModal(), ui::IDCANCEL);
}

TEST(PropertySheet, CancelEscAndTheCloseBoxLeaveValuesAlone) {
    // Each way of closing gets a fresh app and sheet. The 99 typed on the first page is dropped,
    // so m_value stays 50 and only OnCancel runs.
    for (headless::Action close : {act::PressEscape(), act::PressCloseBox(), act::Click(ui::PropertySheet::kCancelId)}) {
        TestApp app;
        Sheet s;
        app.User().OnPropertySheet({act::Type(kFieldId, "99"), close});
        EXPECT_EQ(s.sheet.DoModal(), ui::IDCANCEL);
        EXPECT_EQ(s.first.m_value, 50);
        EXPECT_EQ(s.first.m_cancels, 1);
        EXPECT_EQ(s.first.m_oks, 0);
    }
}

}  // namespace
