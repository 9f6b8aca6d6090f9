/*
 * Builds the about box on the first call and returns that same const template from then on. The
 * version and maker lines are the header's constants, so any other code that shows them prints the
 * same text as the dialog.
 */
#include "res/AboutTemplate.h"

#include "res/Resources.h"
#include "ui/Messages.h"

namespace res {

namespace {
ui::DialogTemplate Build() {
    using ui::WindowKind;
    ui::DialogTemplate t;
    t.id = IDD_ABOUTBOX;
    t.caption = "バージョン情報 Tavolin";
    t.font = {"MS UI Gothic", 9};
    t.cx = 235;
    t.cy = 55;
    t.style = ui::DS_MODALFRAME | ui::DS_SETFONT | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_VISIBLE;
    t.controls = {
        {-1, WindowKind::Icon, "", 11, 17, 21, 20, 0, IDR_MAINFRAME},
        {-1, WindowKind::Label, kVersionLine, 40, 10, 83, 8, 0},
        {-1, WindowKind::Label, kMakerLine, 40, 25, 119, 8, 0},
        {ui::IDOK, WindowKind::DefPushButton, "OK", 178, 7, 50, 16, ui::WS_GROUP | ui::WS_TABSTOP},
    };
    return t;
}
}  // namespace

const ui::DialogTemplate& AboutTemplate() {
    // This is a function-local static, so Build runs only on the first call, and C++ makes that
    // first initialisation thread-safe.
    static const ui::DialogTemplate t = Build();
    return t;
}

}  // namespace res
