#include "res/RenewListTemplate.h"

#include "ui/Messages.h"

namespace res {

const ui::DialogTemplate& RenewListTemplate() {
    using ui::WindowKind;
    constexpr ui::UINT kList =
        ui::LBS_NOTIFY | ui::LBS_SORT | ui::LBS_NOINTEGRALHEIGHT | ui::WS_VSCROLL | ui::WS_BORDER | ui::WS_TABSTOP;
    static const ui::DialogTemplate t{
        .id = IDD_RENEWLIST,
        .caption = "壁紙リストの更新",
        .font = {"MS Shell Dlg", 8},
        .cx = 400,
        .cy = 246,
        .style = ui::DS_MODALFRAME | ui::DS_SETFONT | ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_VISIBLE,
        .controls = {
            {-1, WindowKind::Label, "リストへ追加したファイル", 6, 6, 84, 8, 0},
            {IDC_LIST_ADDED, WindowKind::ListBox, "", 7, 18, 383, 84, kList},
            {-1, WindowKind::Label, "リストから削除したファイル", 6, 114, 84, 8, 0},
            {IDC_LIST_REMOVED, WindowKind::ListBox, "", 10, 126, 380, 90, kList},
            {ui::IDOK, WindowKind::DefPushButton, "OK", 174, 228, 50, 14, ui::WS_TABSTOP},
        },
    };
    return t;
}

}  // namespace res
