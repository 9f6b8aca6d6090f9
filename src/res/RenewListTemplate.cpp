/*
 * Builds once the report shown after a list renewal. It has one list of the files added to the
 * wallpaper list above a list of those removed, and an OK button that is the default.
 */
#include "res/RenewListTemplate.h"

#include "ui/Messages.h"

namespace res {

namespace {
ui::DialogTemplate Build() {
    using ui::WindowKind;
    // These are the same list box styles as the main window's wallpaper list, so both lists show
    // their names sorted.
    constexpr ui::UINT kList =
        ui::LBS_NOTIFY | ui::LBS_SORT | ui::LBS_NOINTEGRALHEIGHT | ui::WS_VSCROLL | ui::WS_BORDER | ui::WS_TABSTOP;
    ui::DialogTemplate t;
    t.id = IDD_RENEWLIST;
    t.caption = "壁紙リストの更新";
    t.font = {"MS Shell Dlg", 8};
    t.cx = 400;
    t.cy = 246;
    t.style = ui::DS_MODALFRAME | ui::DS_SETFONT | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_VISIBLE;
    t.controls = {
        {-1, WindowKind::Label, "リストへ追加したファイル", 6, 6, 84, 8, 0},
        {IDC_LIST_ADDED, WindowKind::ListBox, "", 7, 18, 383, 84, kList},
        {-1, WindowKind::Label, "リストから削除したファイル", 6, 114, 84, 8, 0},
        {IDC_LIST_REMOVED, WindowKind::ListBox, "", 10, 126, 380, 90, kList},
        {ui::IDOK, WindowKind::DefPushButton, "OK", 174, 228, 50, 14, ui::WS_TABSTOP},
    };
    return t;
}
}  // namespace

const ui::DialogTemplate& RenewListTemplate() {
    static const ui::DialogTemplate t = Build();
    return t;
}

}  // namespace res
