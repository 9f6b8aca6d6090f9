// Which class models each kind of control: a kind nobody registered is an error that keeps a
// window from opening, never a stand-in control. (That every kind has its class and its mirror
// is checked with the Qt view, in tests/qt/ControlKindsTest.cpp.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestApp.h"
#include "TestDialogs.h"
#include "ui/Button.h"
#include "ui/ControlRegistry.h"
#include "ui/FileDialog.h"
#include "ui/PropertySheet.h"

namespace {

using testing_support::SampleTemplate;
using testing_support::TestApp;

constexpr auto kStrayKind = static_cast<ui::WindowKind>(99);
constexpr int kStrayId = 1234;

ui::DialogTemplate WithStrayControl(int id) {
    ui::DialogTemplate t = SampleTemplate(id);
    t.style = ui::WS_CHILD;
    t.controls.push_back({kStrayId, kStrayKind, "", 10, 100, 40, 10, 0, 0});
    return t;
}

// Windows that are not controls have no control class either.
TEST(ControlKinds, OnlyRegisteredControlKindsCanBeMade) {
    const ui::WindowKind notControls[] = {ui::WindowKind::Dialog, ui::WindowKind::FileDialog,
                                          ui::WindowKind::PropertySheet, ui::WindowKind::PropertyPage, kStrayKind};
    for (ui::WindowKind kind : notControls) {
        const std::string number = std::to_string(static_cast<int>(kind));
        base::Result<std::unique_ptr<ui::Window>> made = ui::ControlClasses().Make(kind);
        ASSERT_FALSE(made) << number;
        EXPECT_EQ(made.GetError().message, "no control class is registered for window kind " + number);
    }
    base::Result<std::unique_ptr<ui::Window>> button = ui::ControlClasses().Make(ui::WindowKind::CheckBox);
    ASSERT_TRUE(button);
    EXPECT_EQ(button.Value()->Kind(), ui::WindowKind::CheckBox);
}

// Two files claiming one kind make that kind unusable rather than letting the last one win.
TEST(ControlKinds, AKindClaimedTwiceCannotBeMade) {
    ui::ControlRegistry registry;
    registry.Add<ui::ButtonControl>(ui::WindowKind::PushButton);
    registry.Add<ui::StaticControl>(ui::WindowKind::PushButton);
    registry.Add<ui::StaticControl>(ui::WindowKind::Label);
    base::Result<std::unique_ptr<ui::Window>> made = registry.Make(ui::WindowKind::PushButton);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.GetError().message, "two files register a control class for window kind " +
                                           std::to_string(static_cast<int>(ui::WindowKind::PushButton)));
    EXPECT_EQ(registry.Kinds(), std::vector<ui::WindowKind>{ui::WindowKind::Label});
}

// A dialog, a property sheet and the open-file dialog with a control of an unknown kind somewhere
// in their templates do not open (the scripted user sees no window), return kDialogFailed and
// name the control and its kind. Nothing of them is left created.
TEST(ControlKinds, AKindWithoutAClassKeepsTheWindowFromOpening) {
    struct Case {
        const char* what;
        std::function<std::string(bool& leftCreated, ui::DialogResult& result)> run;
    };
    const Case cases[] = {
        {"dialog",
         [](bool& leftCreated, ui::DialogResult& result) {
             ui::Dialog dialog(WithStrayControl(501));
             result = dialog.DoModal();
             leftCreated = dialog.IsCreated();
             return dialog.BuildError();
         }},
        {"property sheet, second page",
         [](bool& leftCreated, ui::DialogResult& result) {
             ui::DialogTemplate good = SampleTemplate(601);
             good.style = ui::WS_CHILD;
             ui::PropertyPage first(good);
             ui::PropertyPage second(WithStrayControl(602));
             ui::PropertySheet sheet("オプション");
             sheet.AddPage(first);
             sheet.AddPage(second);
             result = sheet.DoModal();
             leftCreated = sheet.IsCreated() || first.IsCreated() || second.IsCreated();
             return sheet.BuildError();
         }},
        {"open-file dialog, appended template",
         [](bool& leftCreated, ui::DialogResult& result) {
             ui::FileDialog files("画像|*.jpg|", nullptr);
             files.SetTemplate(WithStrayControl(777));
             result = files.DoModal();
             leftCreated = files.IsCreated() || files.AppendedDialog() != nullptr;
             return files.BuildError();
         }},
    };
    for (const Case& c : cases) {
        TestApp app;
        bool leftCreated = true;
        ui::DialogResult result = ui::IDOK;
        std::string error = c.run(leftCreated, result);
        EXPECT_EQ(result, ui::kDialogFailed) << c.what;
        EXPECT_FALSE(leftCreated) << c.what;
        EXPECT_NE(error.find("control 1234: no control class is registered for window kind 99"), std::string::npos)
            << c.what << ": " << error;
    }
}

}  // namespace
