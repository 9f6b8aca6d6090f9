// Each kind of window with the class that models it and the mirror that shows it. Adding a
// control kind adds a row here; a kind registered without a row fails the first test.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/qt/ButtonMirror.h"
#include "platform/qt/ChildDialogMirror.h"
#include "platform/qt/ComboBoxMirror.h"
#include "platform/qt/EditMirror.h"
#include "platform/qt/FileDialogMirror.h"
#include "platform/qt/GroupBoxMirror.h"
#include "platform/qt/HotKeyMirror.h"
#include "platform/qt/ListBoxMirror.h"
#include "platform/qt/MirrorFactory.h"
#include "platform/qt/StaticMirror.h"
#include "platform/qt/TopLevelMirror.h"
#include "platform/qt/UpDownMirror.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/ControlRegistry.h"
#include "ui/Edit.h"
#include "ui/FileDialog.h"
#include "ui/HotKey.h"
#include "ui/ListBox.h"
#include "ui/PropertySheet.h"
#include "ui/UpDown.h"

#include "QtViewTestSupport.h"

namespace qtviewtest {
namespace {

// One row of the table: a window kind, the exact class the dialog must build for it and the exact
// class of mirror the view must show it with; the type_info references stay valid, since typeid
// objects live for the whole program.
struct ControlRow {
    ui::WindowKind kind;
    const std::type_info& model;
    const std::type_info& mirror;
};

// Several kinds share ButtonControl; GroupBox keeps that model but has GroupBoxMirror of its own,
// so the model and the mirror are checked separately.
const ControlRow kControlRows[] = {
    {ui::WindowKind::ListBox, typeid(ui::ListBoxControl), typeid(qtview::ListBoxMirror)},
    {ui::WindowKind::Edit, typeid(ui::EditControl), typeid(qtview::EditMirror)},
    {ui::WindowKind::PushButton, typeid(ui::ButtonControl), typeid(qtview::ButtonMirror)},
    {ui::WindowKind::DefPushButton, typeid(ui::ButtonControl), typeid(qtview::ButtonMirror)},
    {ui::WindowKind::CheckBox, typeid(ui::ButtonControl), typeid(qtview::ButtonMirror)},
    {ui::WindowKind::RadioButton, typeid(ui::ButtonControl), typeid(qtview::ButtonMirror)},
    {ui::WindowKind::GroupBox, typeid(ui::ButtonControl), typeid(qtview::GroupBoxMirror)},
    {ui::WindowKind::Label, typeid(ui::StaticControl), typeid(qtview::StaticMirror)},
    {ui::WindowKind::Icon, typeid(ui::StaticControl), typeid(qtview::StaticMirror)},
    {ui::WindowKind::HotKey, typeid(ui::HotKeyControl), typeid(qtview::HotKeyMirror)},
    {ui::WindowKind::UpDown, typeid(ui::UpDownControl), typeid(qtview::UpDownMirror)},
    {ui::WindowKind::ComboBox, typeid(ui::ComboBoxControl), typeid(qtview::ComboBoxMirror)},
};

// Gives the kind as a number for failure messages and for the expected error text.
int KindNumber(ui::WindowKind kind) { return static_cast<int>(kind); }

// The class and the mirror of every control kind, in a dialog holding one control of each; the
// framework registers exactly the kinds of this table.
TEST_F(QtViewTest, EveryControlKindHasItsClassAndItsMirror) {
    std::set<ui::WindowKind> tableKinds;
    std::vector<ui::ControlTemplate> controls;
    for (const ControlRow& row : kControlRows) {
        const int index = static_cast<int>(controls.size());
        // Control ids run from 1000 in table order, which the checks in onInit rely on; each
        // control sits 14 dialog units below the last and is 12 high, so index 3 is at y 46.
        controls.push_back({1000 + index, row.kind, "", 10, 4 + 14 * index, 80, 12, 0, 0});
        tableKinds.insert(row.kind);
    }
    // Compared as sets, so the order of the registry does not count; a kind registered without a
    // row, or a row for a kind that is not registered, fails here.
    const std::vector<ui::WindowKind> registered = ui::ControlClasses().Kinds();
    EXPECT_EQ(std::set<ui::WindowKind>(registered.begin(), registered.end()), tableKinds);

    ui::DialogTemplate kinds = SimpleTemplate("種類", controls);
    // 4 + 14 * 12 = 172 for the twelve rows, enough for the last control at y 158 with height 12.
    kinds.cy = 4 + 14 * static_cast<int>(controls.size());
    ScriptedDialog dialog(kinds);
    int inspected = 0;
    // Checked during OnInitDialog, while the controls and their mirrors exist; ending the dialog
    // from here lets DoModal return.
    dialog.onInit = [&] {
        for (size_t i = 0; i < std::size(kControlRows); ++i) {
            const ControlRow& row = kControlRows[i];
            ui::Window* control = dialog.GetDlgItem(1000 + static_cast<int>(i));
            // An ASSERT here leaves only the lambda; inspected then falls short of the row count,
            // and the check after DoModal reports it.
            ASSERT_NE(control, nullptr) << KindNumber(row.kind);
            // typeid on the dereferenced pointer gives the dynamic class, and == asks for that
            // exact class, so a derived class does not pass.
            EXPECT_TRUE(typeid(*control) == row.model) << KindNumber(row.kind) << ": " << typeid(*control).name();
            qtview::Mirror* mirror = view.MirrorOf(control->Handle());
            ASSERT_NE(mirror, nullptr) << KindNumber(row.kind);
            EXPECT_TRUE(typeid(*mirror) == row.mirror) << KindNumber(row.kind) << ": " << typeid(*mirror).name();
            ++inspected;
        }
        dialog.EndDialog(ui::IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(inspected, static_cast<int>(std::size(kControlRows)));
}

// Runs the base OnInitDialog first and then the test's hook, so the hook sees the page already set
// up inside its sheet.
class InspectedPage final : public ui::PropertyPage {
public:
    using ui::PropertyPage::PropertyPage;
    std::function<void()> onInit;
    bool OnInitDialog() override {
        ui::PropertyPage::OnInitDialog();
        if (onInit) onInit();
        return true;
    }
};

// Its init only runs the test's hook, which lets the test inspect the dialog and end it.
class InspectedFileDialog final : public ui::FileDialog {
public:
    InspectedFileDialog() : ui::FileDialog("画像|*.jpg|", nullptr) {}
    std::function<void()> onInit;

protected:
    bool OnInitDialog() override {
        if (onInit) onInit();
        return true;
    }
};

// Dialogs, property sheets and the open-file dialog are windows of their own; a property page
// and a dialog appended to the open-file dialog are shown inside the window that holds them.
TEST_F(QtViewTest, EachWindowKindHasItsMirrorWhereItIsShown) {
    // Null when there is no window or the view holds no mirror for its handle; otherwise the
    // dynamic class of that mirror.
    auto typeOf = [&](const ui::Window* window) -> const std::type_info* {
        qtview::Mirror* mirror = window != nullptr ? view.MirrorOf(window->Handle()) : nullptr;
        return mirror != nullptr ? &typeid(*mirror) : nullptr;
    };
    // The ASSERT leaves only this lambda, so a missing mirror fails that one check while the later
    // ones still run.
    auto expectMirror = [](const char* what, const std::type_info* seen, const std::type_info& wanted) {
        ASSERT_NE(seen, nullptr) << what;
        EXPECT_TRUE(*seen == wanted) << what << ": " << seen->name();
    };

    const std::type_info* dialogMirror = nullptr;
    ScriptedDialog dialog(SimpleTemplate("ダイアログ"));
    dialog.onInit = [&] {
        dialogMirror = typeOf(&dialog);
        dialog.EndDialog(ui::IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    expectMirror("dialog", dialogMirror, typeid(qtview::TopLevelMirror));

    const std::type_info* sheetMirror = nullptr;
    const std::type_info* pageMirror = nullptr;
    ui::DialogTemplate pageTemplate = SimpleTemplate("ページ");
    // WS_CHILD makes the page a child window, which is shown inside the sheet.
    pageTemplate.style = ui::WS_CHILD;
    InspectedPage page(pageTemplate);
    ui::PropertySheet sheet("シート");
    sheet.AddPage(page);
    // Set after AddPage but before DoModal; the page's init reads both mirrors and then ends the
    // whole sheet.
    page.onInit = [&] {
        sheetMirror = typeOf(&sheet);
        pageMirror = typeOf(&page);
        sheet.EndDialog(ui::IDCANCEL);
    };
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
    expectMirror("property sheet", sheetMirror, typeid(qtview::TopLevelMirror));
    expectMirror("property page", pageMirror, typeid(qtview::ChildDialogMirror));

    const std::type_info* filesMirror = nullptr;
    const std::type_info* appendedMirror = nullptr;
    InspectedFileDialog files;
    ui::DialogTemplate appended = SimpleTemplate("追加");
    appended.style = ui::WS_CHILD;
    files.SetTemplate(appended);
    files.onInit = [&] {
        filesMirror = typeOf(&files);
        appendedMirror = typeOf(files.AppendedDialog());
        files.EndDialog(ui::IDCANCEL);
    };
    EXPECT_EQ(files.DoModal(), ui::IDCANCEL);
    expectMirror("open-file dialog", filesMirror, typeid(qtview::FileDialogMirror));
    expectMirror("appended dialog", appendedMirror, typeid(qtview::ChildDialogMirror));
}

// A kind with no mirror where the window is to be shown is an error naming the kind, and the
// view's way in gives no widget at all rather than a stand-in.
TEST_F(QtViewTest, AKindWithoutAMirrorThereIsAnError) {
    struct Case {
        ui::WindowKind kind;
        bool topLevel;
        const char* where;
    };
    // The cast number is a kind with a mirror in neither place; ListBox has only a child mirror,
    // and PropertySheet and FileDialog only top-level ones, as the tests above show.
    const Case cases[] = {
        {static_cast<ui::WindowKind>(99), false, "inside another window"},
        {static_cast<ui::WindowKind>(99), true, "as a window of its own"},
        {ui::WindowKind::ListBox, true, "as a window of its own"},
        {ui::WindowKind::PropertySheet, false, "inside another window"},
        {ui::WindowKind::FileDialog, false, "inside another window"},
    };
    QWidget holder;
    const qtview::DialogUnits units(6, 13);
    for (const Case& c : cases) {
        // Never created: a kind without a mirror is refused before anything is built.
        ui::Window window(c.kind);
        // For example, ListBox as a window of its own expects "no mirror is registered for window
        // kind " followed by its number and " as a window of its own".
        const std::string expected = "no mirror is registered for window kind " +
                                     std::to_string(KindNumber(c.kind)) + " " + c.where;
        if (c.topLevel) {
            // Both ways in are tried: the Result carries the error text, while the plain call
            // gives nullptr.
            base::Result<qtview::TopLevelMirror*> made = qtview::Mirrors().MakeTopLevel(view, window);
            ASSERT_FALSE(made) << expected;
            EXPECT_EQ(made.GetError().message, expected);
            EXPECT_EQ(qtview::MakeTopLevelMirror(view, window), nullptr) << expected;
        } else {
            base::Result<qtview::Mirror*> made = qtview::Mirrors().MakeChild(view, window, &holder, units);
            ASSERT_FALSE(made) << expected;
            EXPECT_EQ(made.GetError().message, expected);
            EXPECT_EQ(qtview::MakeChildMirror(view, window, &holder, units), nullptr) << expected;
        }
    }
    // No failed attempt to make a child left a widget under holder.
    EXPECT_TRUE(holder.children().isEmpty());
}

}  // namespace
}  // namespace qtviewtest
