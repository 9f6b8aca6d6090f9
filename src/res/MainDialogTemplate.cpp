/*
 * Builds the main window's template once and keeps it for every later call. The top-left group
 * holds the folder path and its browse button, and the row below holds six command buttons. The
 * right group shows the interval, the current number and the total as read-only numbers. The
 * wallpaper list fills the lower part.
 */
#include "res/MainDialogTemplate.h"

#include "res/Resources.h"
#include "ui/Messages.h"

namespace res {

namespace {

using ui::WindowKind;
constexpr ui::UINT kEditStyle = ui::WS_BORDER | ui::WS_TABSTOP;
constexpr ui::UINT kButtonStyle = ui::WS_TABSTOP;
// The status fields are read-only and right-aligned, so their numbers line up and the user cannot
// type into them.
constexpr ui::UINT kNumberStyle = kEditStyle | ui::ES_RIGHT | ui::ES_AUTOHSCROLL | ui::ES_READONLY;

ui::DialogTemplate Build() {
    ui::DialogTemplate t;
    t.id = IDD_TAVOLIN_DIALOG;
    t.caption = "Tavolin";
    t.font = {"MS UI Gothic", 9};
    t.cx = 402;
    t.cy = 269;
    t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_MINIMIZEBOX | ui::DS_MODALFRAME |
              ui::DS_SETFONT | ui::WS_VISIBLE;
    // WS_EX_APPWINDOW gives the window a taskbar button.
    t.exStyle = ui::WS_EX_APPWINDOW;
    // The six command buttons start at x 12, 48 … 192 and are each 36 wide, so they touch with no
    // gap. The list box sorts its own entries (LBS_SORT) and sends notifications (LBS_NOTIFY).
    t.controls = {
        {IDC_LIST_WALL, WindowKind::ListBox, "", 6, 78, 390, 180,
         ui::LBS_NOTIFY | ui::LBS_SORT | ui::LBS_NOINTEGRALHEIGHT | ui::WS_VSCROLL | ui::WS_BORDER | ui::WS_TABSTOP},
        {IDC_EDIT_WALLDIR, WindowKind::Edit, "", 12, 18, 216, 12, kEditStyle | ui::ES_AUTOHSCROLL | ui::ES_READONLY},
        {IDC_BROWSE, WindowKind::PushButton, "参照...", 227, 18, 30, 12, kButtonStyle},
        {IDC_SHUFFLE, WindowKind::PushButton, "シャッフル", 12, 54, 36, 12, kButtonStyle},
        {IDC_SORT, WindowKind::PushButton, "ソート", 48, 54, 36, 12, kButtonStyle},
        {IDC_RENEW, WindowKind::PushButton, "リスト更新", 84, 54, 36, 12, kButtonStyle},
        {IDC_PREV, WindowKind::PushButton, "前の壁紙", 120, 54, 36, 12, kButtonStyle},
        {IDC_NEXT, WindowKind::PushButton, "次の壁紙", 156, 54, 36, 12, kButtonStyle},
        {IDC_OPTIONS, WindowKind::PushButton, "詳細設定", 192, 54, 36, 12, kButtonStyle},
        {IDC_EDIT_INTERVAL, WindowKind::Edit, "", 324, 18, 42, 12, kNumberStyle},
        {-1, WindowKind::Label, "更新間隔(秒)", 276, 18, 42, 12, 0},
        {IDC_EDIT_CURRENT, WindowKind::Edit, "", 324, 36, 42, 12, kNumberStyle},
        {IDC_EDIT_COUNT, WindowKind::Edit, "", 324, 54, 42, 12, kNumberStyle},
        {-1, WindowKind::Label, "現在の壁紙番号", 276, 36, 48, 12, 0},
        {-1, WindowKind::Label, "壁紙総数", 276, 54, 42, 12, 0},
        {IDC_SET_INTERVAL, WindowKind::PushButton, "変更", 366, 18, 24, 12, kButtonStyle},
        {IDC_GROUP_FOLDER, WindowKind::GroupBox, "壁紙フォルダ", 6, 6, 258, 30, 0},
        {-1, WindowKind::GroupBox, "コントロール", 6, 42, 258, 30, 0},
        {IDC_GROUP_STATUS, WindowKind::GroupBox, "ステータス", 270, 6, 126, 66, 0},
    };
    return t;
}

}  // namespace

const ui::DialogTemplate& MainDialogTemplate() {
    static const ui::DialogTemplate t = Build();
    return t;
}

}  // namespace res
