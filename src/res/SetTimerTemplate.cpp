/*
 * Builds once the interval dialog: an edit with a spin for the seconds, two lines of help beside
 * it, and OK and Cancel buttons.
 */
#include "res/SetTimerTemplate.h"

#include "res/Resources.h"
#include "ui/Messages.h"

namespace res {

namespace {
ui::DialogTemplate Build() {
    using ui::WindowKind;
    ui::DialogTemplate t;
    t.id = IDD_SETTIMER;
    t.caption = "タイマー設定";
    t.font = {"MS Shell Dlg", 8};
    t.cx = 190;
    t.cy = 90;
    t.style = ui::DS_MODALFRAME | ui::DS_SETFONT | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_VISIBLE;
    // The spin must come right after the seconds edit, because UDS_AUTOBUDDY binds it to the
    // previous control. UDS_NOTHOUSANDS keeps a value such as 9999 in the edit free of a thousands
    // separator.
    t.controls = {
        {ui::IDOK, WindowKind::DefPushButton, "OK", 39, 69, 50, 14, ui::WS_TABSTOP},
        {ui::IDCANCEL, WindowKind::PushButton, "キャンセル", 98, 69, 50, 14, ui::WS_TABSTOP},
        {-1, WindowKind::GroupBox, "更新間隔(秒)", 6, 6, 180, 60, 0},
        {IDC_SECONDS, WindowKind::Edit, "", 15, 30, 48, 12, ui::ES_RIGHT | ui::ES_AUTOHSCROLL | ui::WS_BORDER | ui::WS_TABSTOP},
        {IDC_SECONDS_SPIN, WindowKind::UpDown, "", 62, 24, 11, 18,
         ui::UDS_SETBUDDYINT | ui::UDS_ALIGNRIGHT | ui::UDS_AUTOBUDDY | ui::UDS_ARROWKEYS | ui::UDS_NOTHOUSANDS},
        {-1, WindowKind::Label, "0～9999の範囲で指定", 78, 24, 84, 8, 0},
        {-1, WindowKind::Label, "(0を指定するとタイマーオフ)", 78, 36, 96, 8, 0},
    };
    return t;
}
}  // namespace

const ui::DialogTemplate& SetTimerTemplate() {
    static const ui::DialogTemplate t = Build();
    return t;
}

}  // namespace res
