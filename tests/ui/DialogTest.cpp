/*
 * Drives the headless dialog runtime through scripted users. Each TestApp is told what to do when
 * a window with a given template id opens, and DoModal, or StartModal followed by pumping, then
 * runs it. The tests check how modal loops end, including when one is nested in another, how data
 * exchange moves values between members and fields, how refused input keeps a dialog open with a
 * single message box, where focus starts, and how up-down, hot key and radio controls keep their
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestApp.h"
#include "TestDialogs.h"
#include "ui/Button.h"
#include "ui/DataExchange.h"
#include "ui/Edit.h"
#include "ui/FileDialog.h"
#include "ui/HotKey.h"
#include "ui/Input.h"
#include "ui/UpDown.h"

namespace {

using testing_support::kCheckId;
using testing_support::kEditId;
using testing_support::kRadioFirstId;
using testing_support::RecordingDialog;
using testing_support::TestApp;
namespace act = headless::act;

TEST(Dialog, EnterEscAndTheCloseBoxEndTheDialog) {
    struct Case {
        const char* what;
        headless::Action action;
        ui::DialogResult expected;
    };
    const Case cases[] = {
        {"Enter chooses the default button", act::PressEnter(), ui::IDOK},
        {"Esc cancels", act::PressEscape(), ui::IDCANCEL},
        {"the close box cancels", act::PressCloseBox(), ui::IDCANCEL},
        {"OK button", act::Click(ui::IDOK), ui::IDOK},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh TestApp, so scripts and message-box records do not carry over
        // between cases.
        TestApp app;
        app.User().OnDialog(500, {c.action});
        RecordingDialog dialog;
        EXPECT_EQ(dialog.DoModal(), c.expected) << c.what;
        EXPECT_FALSE(dialog.IsCreated()) << c.what;
    }
}

TEST(Dialog, DataExchangeLoadsAtInitAndSavesOnOk) {
    TestApp app;
    RecordingDialog dialog;
    dialog.m_value = 30;
    dialog.m_check = 1;
    dialog.m_radio = 2;
    app.User().OnDialog(500, {
        act::Do([](ui::Window& top) {
            auto& d = static_cast<RecordingDialog&>(top);
            EXPECT_EQ(d.GetDlgItemText(kEditId), "30");
            EXPECT_EQ(d.IsDlgButtonChecked(kCheckId), 1);
            EXPECT_EQ(d.IsDlgButtonChecked(kRadioFirstId + 2), 1);
            EXPECT_EQ(d.IsDlgButtonChecked(kRadioFirstId), 0);
        }),
        act::Type(kEditId, " 600"),
        act::Click(kCheckId),
        act::Click(kRadioFirstId),
        act::PressEnter(),
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.m_value, 600);
    EXPECT_EQ(dialog.m_check, 0);
    EXPECT_EQ(dialog.m_radio, 0);
}

TEST(Dialog, RefusedFieldShowsTheMessageKeepsTheDialogAndFocusesTheField) {
    struct Case {
        const char* typed;
        const char* message;
    };
    // The first four fail to parse (letters, an empty field, a value beyond int) and get the
    // integer message. The last two parse but fall outside 0 to 9999 and get the range message.
    const Case cases[] = {
        {"abc", "整数を入力してください。"},
        {"12abc", "整数を入力してください。"},
        {"", "整数を入力してください。"},
        {"99999999999", "整数を入力してください。"},
        {"10000", "0 から 9999 までの整数を入力してください。"},
        {"-1", "0 から 9999 までの整数を入力してください。"},
    };
    for (const Case& c : cases) {
        TestApp app;
        RecordingDialog dialog;
        dialog.m_value = 5;
        app.User().OnDialog(500, {
            act::Type(kEditId, c.typed),
            act::PressEnter(),
            act::Do([&](ui::Window& top) {
                EXPECT_FALSE(dialog.IsModalEnded()) << c.typed;
                EXPECT_TRUE(top.GetDlgItem(kEditId)->HasFocus()) << c.typed;
            }),
            act::Type(kEditId, "9999"),
            act::PressEnter(),
        });
        EXPECT_EQ(dialog.DoModal(), ui::IDOK) << c.typed;
        EXPECT_EQ(dialog.m_value, 9999) << c.typed;
        // Each case shows exactly one box, so the second Enter with 9999 passed without a message.
        EXPECT_EQ(app.User().MessageBoxTexts(), (std::vector<std::string>{c.message})) << c.typed;
    }
}

TEST(Dialog, MessageBoxesBelongToTheInnermostModalWindowAndFocusStartsOnTheFirstTabStop) {
    TestApp app;
    app.User().OnDialog(500, {}, 0);
    RecordingDialog owner;
    owner.StartModal();
    // The list is the template's first control and takes Tab, so it gets the first focus.
    EXPECT_TRUE(owner.GetDlgItem(testing_support::kListId)->HasFocus()) << "the first control that takes Tab";
    RecordingDialog child(&owner, 501);
    // While the box is open, both the child and its owner are disabled; OK on the box returns to
    // the child.
    app.User().OnMessageBox({act::Do([&](ui::Window&) {
                                 EXPECT_FALSE(child.IsWindowEnabled()) << "the box disables the dialog it belongs to";
                                 EXPECT_FALSE(owner.IsWindowEnabled());
                             }),
                             act::Click(ui::IDOK)});
    // Enter with "x" in the field is refused and opens the box; Esc then cancels the child.
    app.User().OnDialog(501, {act::Type(kEditId, "x"), act::PressEnter(), act::PressEscape()});
    EXPECT_EQ(child.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(app.User().MessageBoxTexts().size(), 1u);
    // StartModal leaves the owner's run open, so the test ends it.
    owner.FinishModalRun();
}

// A dialog whose initialisation names a control to start on (returning false) opens there;
// others open on their first tab stop. An edit field given the focus so has its text selected,
// so that the first value typed replaces it.
class NamedFocusDialog : public ui::Dialog {
public:
    NamedFocusDialog(const ui::DialogTemplate& dialogTemplate, int named)
        : ui::Dialog(dialogTemplate), m_named(named) {}
    bool OnInitDialog() override {
        ui::Dialog::OnInitDialog();
        // "30" is two characters, so a whole-text selection runs from 0 to 2.
        SetDlgItemText(kEditId, "30");
        // Returning true lets the dialog put the focus on its first tab stop. After GotoDlgCtrl,
        // returning false keeps the named control.
        if (m_named == 0) return true;
        GotoDlgCtrl(GetDlgItem(m_named));
        return false;
    }

private:
    int m_named;
};

TEST(Dialog, OpensOnItsFirstTabStopOrTheControlItsInitialisationNames) {
    ui::DialogTemplate editFirst = testing_support::SampleTemplate(502);
    // Moves the first control, the list, to the end, so the edit field becomes the first tab stop.
    std::rotate(editFirst.controls.begin(), editFirst.controls.begin() + 1, editFirst.controls.end());
    const struct {
        const char* what;
        ui::DialogTemplate dialogTemplate;
        int named;
        int focused;
    } cases[] = {
        {"the first tab stop, a list", testing_support::SampleTemplate(502), 0, testing_support::kListId},
        {"the first tab stop, a field", editFirst, 0, kEditId},
        {"the field its initialisation names", testing_support::SampleTemplate(502), kEditId, kEditId},
    };
    for (const auto& c : cases) {
        TestApp app;
        NamedFocusDialog dialog(c.dialogTemplate, c.named);
        app.User().OnDialog(502, {
            act::Do([&](ui::Window& top) {
                EXPECT_TRUE(top.GetDlgItem(c.focused)->HasFocus()) << c.what;
                auto* edit = dynamic_cast<ui::EditControl*>(top.GetDlgItem(kEditId));
                const bool selected = edit->SelectionStart() == 0 && edit->SelectionEnd() == 2;
                // The text is selected only when the edit field is the one focused.
                EXPECT_EQ(selected, c.focused == kEditId) << c.what;
            }),
            act::PressEscape(),
        });
        EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL) << c.what;
    }
}

// The open-file dialog opens with the focus on its first tab stop, the folder's entries.
TEST(Dialog, TheOpenFileDialogOpensOnItsFirstTabStop) {
    TestApp app;
    ui::FileDialog files("画像|*.jpg|", nullptr);
    app.User().OnFileDialog({
        act::Do([](ui::Window& top) { EXPECT_TRUE(top.GetDlgItem(ui::kFileListId)->HasFocus()); }),
        act::PressEscape(),
    });
    EXPECT_EQ(files.DoModal(), ui::IDCANCEL);
}

TEST(Dialog, IntegerParsingAcceptsWhatAFieldMayHold) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Leading spaces and a sign are taken. Trailing or inner spaces, a bare sign, a full-width
    // digit, hex, and values past int's range are refused. The minimum is written as -2147483647 -
    // 1 because 2147483648 does not fit an int before negation.
    const Case cases[] = {
        {"0", true, 0},        {"+7", true, 7},       {"-7", true, -7},       {"  42", true, 42},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"42 ", false, 0}, {"4 2", false, 0},    {"-", false, 0},
        {"０", false, 0},      {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(ui::ParseDialogInteger(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Dialog, OwnerTakesNoInputWhileAModalChildIsOpen) {
    TestApp app;
    app.User().OnDialog(500, {}, 0);
    RecordingDialog owner;
    owner.StartModal();
    app.User().OnDialog(501, {
        act::Do([&](ui::Window&) {
            EXPECT_FALSE(owner.IsWindowEnabled());
            // A click on the disabled owner reports false and logs nothing.
            EXPECT_FALSE(ui::input::Click(*owner.GetDlgItem(testing_support::kButtonId)));
        }),
        act::PressEscape(),
    });
    RecordingDialog child(&owner, 501);
    EXPECT_EQ(child.DoModal(), ui::IDCANCEL);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_TRUE(ui::input::Click(*owner.GetDlgItem(testing_support::kButtonId)));
    // The accepted click is posted, so a pump is needed before it appears in the log.
    app.Pump();
    EXPECT_EQ(owner.m_log, (std::vector<std::string>{"button"}));
    owner.FinishModalRun();
}

// Told to close everything modal (the program is to end), every open window is cancelled as
// its close box would, the innermost first, each as the loop comes to it.
TEST(Dialog, ClosingTheModalWindowsCancelsEachInnermostFirst) {
    TestApp app;
    app.User().OnDialog(500, {}, 0);
    RecordingDialog owner;
    owner.StartModal();
    RecordingDialog child(&owner, 501);
    // CloseModals is called from inside the child's run, and the child returns IDCANCEL.
    app.User().OnDialog(501, {act::Do([&](ui::Window&) { ui::Runtime::Current().CloseModals(); })});
    EXPECT_EQ(child.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(owner.IsModalEnded()) << "the owner's turn comes when its own loop runs again";
    // One pump runs the owner's loop, where it finds its pending close and cancels.
    app.Pump();
    EXPECT_TRUE(owner.IsModalEnded());
    EXPECT_EQ(owner.ModalResult(), ui::IDCANCEL);
    owner.FinishModalRun();
}

TEST(Dialog, DisabledAndHiddenControlsIgnoreClicks) {
    TestApp app;
    app.User().OnDialog(500, {}, 0);
    RecordingDialog dialog;
    dialog.StartModal();
    ui::Window* button = dialog.GetDlgItem(testing_support::kButtonId);
    button->EnableWindow(false);
    EXPECT_FALSE(ui::input::Click(*button));
    button->EnableWindow(true);
    // Only the dialog is hidden, not the button, yet the button's click is still refused.
    dialog.ShowWindow(ui::SW_HIDE);
    EXPECT_FALSE(ui::input::Click(*button));
    // The pump shows that neither refused click left a message behind.
    app.Pump();
    EXPECT_TRUE(dialog.m_log.empty());
    dialog.FinishModalRun();
}

TEST(Controls, UpDownStepsFromItsBuddyInsideItsRange) {
    TestApp app;
    app.User().OnDialog(500, {}, 0);
    RecordingDialog dialog;
    dialog.StartModal();
    ui::UpDown upDown(dialog.GetDlgItem(testing_support::kUpDownId));
    upDown.SetRange32(0, 9999);
    auto* control = static_cast<ui::UpDownControl*>(upDown.Get());
    ASSERT_EQ(control->Buddy(), dialog.GetDlgItem(kEditId)->Handle()) << "the control before it is its buddy";
    dialog.SetDlgItemText(kEditId, "9998");
    // From 9998, +1 gives 9999; the next +1 is clamped at the range's upper bound.
    ui::input::StepUpDown(*control, +1);
    EXPECT_EQ(dialog.GetDlgItemText(kEditId), "9999");
    ui::input::StepUpDown(*control, +1);
    EXPECT_EQ(dialog.GetDlgItemText(kEditId), "9999") << "stays at the upper bound";
    dialog.SetDlgItemText(kEditId, "0");
    // From 0, -1 is clamped at the lower bound, and GetPos32 reads the same 0 from the buddy.
    ui::input::StepUpDown(*control, -1);
    EXPECT_EQ(dialog.GetDlgItemText(kEditId), "0");
    EXPECT_EQ(upDown.GetPos32(), 0);
    dialog.FinishModalRun();
}

TEST(Controls, HotKeyValueHoldsKeyAndModifiersAndNamesThem) {
    ui::DialogTemplate t = testing_support::SampleTemplate();
    t.controls.push_back({1100, ui::WindowKind::HotKey, "", 6, 100, 80, 12, ui::WS_TABSTOP});
    TestApp app;
    // The script sets key 0x70 with Ctrl and Alt, and its name below shows that as F1.
    app.User().OnDialog(500, {act::SetHotKey(1100, 0x70, ui::HOTKEYF_CONTROL | ui::HOTKEYF_ALT)}, 0);
    ui::Dialog dialog(t);
    dialog.StartModal();
    app.Pump();
    app.View().WaitForEvents(std::nullopt);  // one idle turn: the scripted key press
    ui::HotKeyCtrl hotKey(dialog.GetDlgItem(1100));
    ui::WORD key = 0;
    ui::WORD modifiers = 0;
    hotKey.GetHotKey(key, modifiers);
    EXPECT_EQ(key, 0x70);
    EXPECT_EQ(modifiers, ui::HOTKEYF_CONTROL | ui::HOTKEYF_ALT);
    EXPECT_EQ(ui::HotKeyName(hotKey.GetHotKey()), "Ctrl + Alt + F1");
    // Clearing gives key 0 with no flags, which names the same as the zero case in the names test.
    hotKey.SetHotKey(0, 0);
    EXPECT_EQ(ui::HotKeyName(hotKey.GetHotKey()), "なし");
    dialog.FinishModalRun();
}

}  // namespace

namespace {

// A radio group runs from one WS_GROUP to the next; a group box drawn between two of its
// buttons does not split it, and the next WS_GROUP starts another group.
TEST(Controls, RadioGroupsRunFromOneGroupMarkToTheNext) {
    using ui::WindowKind;
    ui::DialogTemplate t;
    t.id = 501;
    t.caption = "ラジオ";
    t.cx = 200;
    t.cy = 100;
    t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_VISIBLE;
    // The group box (id -1) between 1200 and 1201 has no WS_GROUP, so 1201 stays in 1200's group.
    // 1203 carries WS_GROUP and starts the second group.
    t.controls = {
        {1200, WindowKind::RadioButton, "中央", 10, 10, 50, 10, ui::WS_GROUP | ui::WS_TABSTOP},
        {-1, WindowKind::GroupBox, "配置", 5, 5, 100, 40, 0},
        {1201, WindowKind::RadioButton, "並べて", 10, 22, 50, 10, 0},
        {1202, WindowKind::CheckBox, "面積", 10, 34, 50, 10, ui::WS_TABSTOP},
        {1203, WindowKind::RadioButton, "別", 10, 50, 50, 10, ui::WS_GROUP | ui::WS_TABSTOP},
    };
    class RadioDialog : public ui::Dialog {
    public:
        using ui::Dialog::Dialog;
        int first = 0;
        int second = 0;
        void DoDataExchange(ui::DataExchange& dx) override {
            // DdxRadio gives the index of the checked button within the group that starts at the
            // given id: 1200 is 0 and 1201 is 1, so the click on 1201 saves 1 into first.
            ui::DdxRadio(dx, 1200, first);
            ui::DdxRadio(dx, 1203, second);
        }
    };
    TestApp app;
    int checkedAfterClick = -1;
    app.User().OnDialog(501, {act::Click(1201), act::Do([&](ui::Window& top) {
                                  // Reads 1203's check state just after the click on 1201 in the
                                  // other group.
                                  checkedAfterClick = static_cast<int>(
                                      headless::FindControl(top, 1203)->SendMessage(ui::BM_GETCHECK));
                              }),
                              act::PressEnter()});
    RadioDialog dialog(t);
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.first, 1) << "the button after the group box belongs to the first group";
    EXPECT_EQ(dialog.second, 0);
    EXPECT_EQ(checkedAfterClick, 1) << "the other group keeps its button";
}

TEST(Controls, HotKeyNamesForEveryKindOfKey) {
    struct Case {
        ui::WORD key;
        ui::WORD flags;
        const char* name;
    };
    const Case cases[] = {
        {0x74, ui::HOTKEYF_SHIFT, "Shift + F5"},
        {'A', ui::HOTKEYF_CONTROL | ui::HOTKEYF_SHIFT, "Ctrl + Shift + A"},
        {0x6B, ui::HOTKEYF_CONTROL, "Ctrl + Num +"},
        {0xBA, ui::HOTKEYF_ALT, "Alt + ;"},
        {0xDC, 0, "\\"},
        {0x08, ui::HOTKEYF_CONTROL, "Ctrl + Backspace"},
        {0, 0, "なし"},
    };
    for (const Case& c : cases) {
        // The name reads a packed word, with the key in the low byte and the flags shifted into
        // the high byte. For example, 0x74 with HOTKEYF_SHIFT becomes 0x74 | (HOTKEYF_SHIFT << 8).
        EXPECT_EQ(ui::HotKeyName(static_cast<ui::WORD>(c.key | (c.flags << 8))), c.name);
    }
}

}  // namespace
