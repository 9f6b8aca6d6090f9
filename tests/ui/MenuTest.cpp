/*
 * Checks menus shown through the headless user. The owner grays a popup item when WM_INITMENUPOPUP
 * arrives, the chosen item reaches the owner as a WM_COMMAND, and grayed items and separators
 * cannot be chosen. Dismissing a popup sends nothing, and items appended to a dialog's system menu
 * appear there while system commands minimize or close the dialog. TrayMenu builds a fresh outer
 * menu on each call, so graying one loaded copy leaves later copies untouched.
 */
#include <gtest/gtest.h>

#include "TestApp.h"
#include "TestDialogs.h"
#include "ui/Input.h"
#include "ui/Menu.h"
#include "ui/PopupMenu.h"

namespace {

using testing_support::TestApp;

constexpr ui::UINT kOpen = 32783;
constexpr ui::UINT kNext = 32777;
constexpr ui::UINT kExit = 32772;

// A window that grays "next" before its popup shows and records the commands it receives.
class MenuOwner : public testing_support::RecordingDialog {
public:
    // Public so that a test can turn the graying off before showing the next popup.
    bool m_grayNext = true;

protected:
    bool ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) override {
        if (message == ui::WM_INITMENUPOPUP) {
            // wParam is taken as a pointer to the menu about to be shown, so the graying applies
            // to that copy only.
            if (m_grayNext) reinterpret_cast<ui::Menu*>(wParam)->EnableMenuItem(kNext, ui::MF_GRAYED);
            return true;
        }
        // Only menu choices are logged: a zero high word together with an id above 30000, which
        // the three menu ids exceed. Everything else goes on to the base dialog.
        if (message == ui::WM_COMMAND && ui::HiWord(wParam) == 0 && ui::LoWord(wParam) > 30000) {
            m_log.push_back("command " + std::to_string(ui::LoWord(wParam)));
            return true;
        }
        return RecordingDialog::ProcessMessageMap(message, wParam, lParam, result);
    }
};

ui::Menu TrayMenu() {
    ui::Menu popup;
    popup.AppendMenu(ui::MF_STRING, kOpen, "メイン画面を開く");
    popup.AppendMenu(ui::MF_SEPARATOR);
    popup.AppendMenu(ui::MF_STRING, kNext, "次の壁紙");
    popup.AppendMenu(ui::MF_STRING, kExit, "終了");
    ui::Menu resource;
    // The popup becomes submenu 0 of the outer menu, which is where the tests fetch it with
    // GetSubMenu(0).
    resource.AppendPopup("", popup);
    return resource;
}

TEST(Menu, PopupIsGrayedByItsOwnerAndTheChoiceArrivesAsACommand) {
    TestApp app;
    app.User().OnDialog(500, {}, 0);
    MenuOwner owner;
    owner.StartModal();
    ui::Menu loaded = TrayMenu();  // a fresh copy, as each showing loads the resource anew
    // The scripted user picks exit when next shows grayed and next otherwise. A logged command
    // 32772 therefore proves the owner grayed next before the popup appeared.
    app.User().OnPopupMenu([](const headless::MenuSnapshot& menu) { return menu.IsGrayed(kNext) ? kExit : kNext; });
    EXPECT_TRUE(ui::TrackPopupMenu(*loaded.GetSubMenu(0), ui::TPM_RIGHTBUTTON, {100, 100}, owner));
    app.Pump();
    EXPECT_EQ(owner.m_log, (std::vector<std::string>{"command 32772"}));
    ASSERT_EQ(app.User().ShownMenus().size(), 1u);
    EXPECT_TRUE(app.User().ShownMenus()[0].IsGrayed(kNext));
    EXPECT_FALSE(app.User().ShownMenus()[0].IsGrayed(kOpen));
    EXPECT_FALSE(TrayMenu().GetSubMenu(0)->FindCommand(kNext)->grayed) << "the resource itself stays as it was";
    owner.FinishModalRun();
}

TEST(Menu, GrayedItemsCannotBeChosenAndDismissingSendsNothing) {
    TestApp app;
    app.User().OnDialog(500, {}, 0);
    MenuOwner owner;
    owner.StartModal();
    ui::Menu loaded = TrayMenu();
    ui::Menu& popup = *loaded.GetSubMenu(0);
    popup.EnableMenuItem(kNext, ui::MF_GRAYED);
    // A session on the popup lets the test try choices one at a time. A grayed item and id 0 are
    // both refused, and the session stays open for the next try.
    ui::PopupMenuSession session(popup, {0, 0}, owner);
    EXPECT_FALSE(ui::input::ChooseMenuItem(session, kNext));
    EXPECT_FALSE(ui::input::ChooseMenuItem(session, 0)) << "a separator is no command";
    EXPECT_TRUE(session.IsOpen());
    EXPECT_TRUE(ui::input::ChooseMenuItem(session, kOpen));
    EXPECT_EQ(session.Chosen(), kOpen);

    owner.m_grayNext = false;
    // The user dismisses this popup, so TrackPopupMenu returns false and the owner's log stays
    // empty.
    app.User().OnPopupMenu([](const headless::MenuSnapshot&) { return std::nullopt; });
    EXPECT_FALSE(ui::TrackPopupMenu(popup, 0, {0, 0}, owner));
    app.Pump();
    EXPECT_TRUE(owner.m_log.empty());
    owner.FinishModalRun();
}

TEST(Menu, SystemMenuTakesAppendedItemsAndRoutesThemAsSystemCommands) {
    TestApp app;
    app.User().OnDialog(500, {}, 0);
    testing_support::RecordingDialog dialog;
    dialog.StartModal();
    // The ASSERT stops the test before the appends if the dialog has no system menu.
    ui::Menu* system = dialog.GetSystemMenu();
    ASSERT_NE(system, nullptr);
    system->AppendMenu(ui::MF_SEPARATOR);
    system->AppendMenu(ui::MF_STRING, 16, "バージョン情報 Tavolin");
    EXPECT_EQ(system->Items().back().text, "バージョン情報 Tavolin");
    EXPECT_TRUE(ui::input::PressMinimize(dialog));
    app.Pump();
    EXPECT_TRUE(dialog.IsIconic());
    // Choosing SC_CLOSE from the system menu ends the modal run with IDCANCEL.
    EXPECT_TRUE(ui::input::ChooseSystemCommand(dialog, ui::SC_CLOSE));
    app.Pump();
    EXPECT_TRUE(dialog.IsModalEnded());
    EXPECT_EQ(dialog.ModalResult(), ui::IDCANCEL);
    dialog.FinishModalRun();
}

}  // namespace
