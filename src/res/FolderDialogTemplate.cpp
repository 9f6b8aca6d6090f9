/*
 * Builds, on first use, the panel of choices placed below the folder picker: a subfolder check
 * box, then a group box of seven extension check boxes. The style has WS_CHILD and no caption, so
 * the panel sits inside another window.
 */
#include "res/FolderDialogTemplate.h"

#include "ui/Messages.h"

namespace res {

namespace {
ui::DialogTemplate Build() {
    using ui::WindowKind;
    constexpr ui::UINT kCheck = ui::WS_TABSTOP;
    ui::DialogTemplate t;
    t.id = IDD_FOLDER_OPTIONS;
    t.font = {"MS Shell Dlg", 8};
    t.cx = 332;
    t.cy = 52;
    t.style = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_SYSMENU | ui::DS_SETFONT;
    // The extension boxes step 42 across (12, 54 … 264), and each is 36 wide. The seventh
    // therefore ends at 300, inside the group box that runs from 6 to 322.
    t.controls = {
        {IDC_CHECK_SUBFOLDER, WindowKind::CheckBox, "サブフォルダを含む", 6, 0, 73, 10, kCheck},
        {-1, WindowKind::GroupBox, "壁紙に設定するファイルの拡張子", 6, 18, 316, 30, 0},
        {IDC_CHECK_BMP, WindowKind::CheckBox, "bmp", 12, 30, 36, 12, kCheck},
        {IDC_CHECK_JPG, WindowKind::CheckBox, "jpg", 54, 30, 36, 12, kCheck},
        {IDC_CHECK_JPEG, WindowKind::CheckBox, "jpeg", 96, 30, 36, 12, kCheck},
        {IDC_CHECK_GIF, WindowKind::CheckBox, "gif", 138, 30, 36, 12, kCheck},
        {IDC_CHECK_PNG, WindowKind::CheckBox, "png", 180, 30, 36, 12, kCheck},
        {IDC_CHECK_HTML, WindowKind::CheckBox, "html", 222, 30, 36, 12, kCheck},
        {IDC_CHECK_HTM, WindowKind::CheckBox, "htm", 264, 30, 36, 12, kCheck},
    };
    return t;
}
}  // namespace

const ui::DialogTemplate& FolderDialogTemplate() {
    static const ui::DialogTemplate t = Build();
    return t;
}

}  // namespace res
