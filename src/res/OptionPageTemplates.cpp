/*
 * Builds each of the four option pages once and keeps it. Page gives every page the same width,
 * font and child-with-caption style, and each builder adds the page's height and controls. Control
 * ids repeat between pages, so each builder takes its constants from that page's own namespace.
 */
#include "res/OptionPageTemplates.h"

#include "res/Texts.h"
#include "ui/Messages.h"

namespace res {

namespace {

using ui::WindowKind;
constexpr ui::UINT kTab = ui::WS_TABSTOP;
// WS_GROUP on the first radio of a set starts a group. The radios after it that lack WS_GROUP join
// that group, so the dialog treats them as one set for the arrow keys.
constexpr ui::UINT kFirstRadio = ui::WS_GROUP | ui::WS_TABSTOP;

ui::DialogTemplate Page(int id, const char* caption, int height) {
    ui::DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.font = {"MS Shell Dlg", 8};
    t.cx = 298;
    t.cy = height;
    t.style = ui::WS_CHILD | ui::WS_CAPTION | ui::DS_SETFONT;
    return t;
}

ui::DialogTemplate BuildPage1() {
    using namespace page1;
    ui::DialogTemplate t = Page(IDD_PAGE1, "壁紙リスト", 204);
    // The two watch options share the first group box, and the two add-method radios sit in a
    // group box nested inside it. The extension boxes wrap after png onto a second row at y 126.
    t.controls = {
        {IDC_WATCHDIR, WindowKind::CheckBox, "壁紙フォルダを監視し変更があった場合はリストへ反映する", 12, 18, 231, 10, kTab},
        {IDC_RENEW_ON_START, WindowKind::CheckBox, "起動時に壁紙フォルダをチェックし変更をリストへ反映する", 12, 30, 192, 10, kTab},
        {IDC_ADD_SORTED, WindowKind::RadioButton, "ソートして追加", 18, 60, 168, 10, kFirstRadio},
        {IDC_ADD_RANDOM, WindowKind::RadioButton, "ランダム位置に追加", 18, 72, 168, 10, 0},
        {-1, WindowKind::GroupBox, "壁紙フォルダの監視", 6, 6, 282, 90, 0},
        {-1, WindowKind::GroupBox, "リストへの追加方法", 12, 48, 264, 42, 0},
        {IDC_BMP, WindowKind::CheckBox, "bmp", 12, 114, 36, 12, kTab},
        {IDC_JPG, WindowKind::CheckBox, "jpg", 54, 114, 36, 12, kTab},
        {IDC_JPEG, WindowKind::CheckBox, "jpeg", 96, 114, 36, 12, kTab},
        {IDC_GIF, WindowKind::CheckBox, "gif", 138, 114, 36, 12, kTab},
        {IDC_PNG, WindowKind::CheckBox, "png", 180, 114, 36, 12, kTab},
        {IDC_HTML, WindowKind::CheckBox, "html", 12, 126, 36, 12, kTab},
        {IDC_HTM, WindowKind::CheckBox, "htm", 54, 126, 36, 12, kTab},
        {-1, WindowKind::GroupBox, "壁紙に設定するファイルの拡張子", 6, 102, 282, 42, 0},
        {-1, WindowKind::GroupBox, "その他", 6, 150, 282, 48, 0},
        {IDC_RESHUFFLE, WindowKind::CheckBox, "一巡したらリストをシャッフルする", 12, 162, 126, 12, kTab},
        {IDC_CHANGE_ON_START, WindowKind::CheckBox, "起動時に壁紙を変更する", 12, 174, 138, 12, kTab},
    };
    return t;
}

// The check box 1016, the edit 1001 and the text 1033 read as one sentence: "when the
// wallpaper covers N % or more of the desktop, show it centred".
ui::DialogTemplate BuildPage2() {
    using namespace page2;
    ui::DialogTemplate t = Page(IDD_PAGE2, "配置方法", 204);
    // The UpDown control directly follows the rate edit, because UDS_AUTOBUDDY takes the previous
    // control as its buddy. Placing another control between them would attach the spin to that
    // control instead. UDS_SETBUDDYINT makes the spin write its value into the edit.
    t.controls = {
        {IDC_CENTRE, WindowKind::RadioButton, "中央に表示", 12, 18, 54, 10, kFirstRadio},
        {-1, WindowKind::GroupBox, "配置方法", 6, 6, 282, 60, 0},
        {IDC_TILE, WindowKind::RadioButton, "並べて表示", 12, 30, 53, 10, 0},
        {IDC_CANCEL_ORDER, WindowKind::CheckBox, "壁紙面積がデスクトップの", 24, 42, 90, 8, kTab},
        {-1, WindowKind::GroupBox, "デスクトップより大きな壁紙", 6, 78, 282, 102, 0},
        {IDC_DO_CONVERT, WindowKind::CheckBox, "加工する", 12, 90, 45, 10, kTab},
        {-1, WindowKind::GroupBox, "加工方法", 12, 108, 264, 60, 0},
        {IDC_FIT_TO_LARGER, WindowKind::CheckBox, "デスクトップに合わせて縮小", 18, 120, 99, 10, kTab},
        {IDC_FIT_TO_SMALLER, WindowKind::CheckBox, "縦(または横)だけデスクトップに合わせて、はみ出た方向はスクロール", 18, 132,
         223, 10, kTab},
        {IDC_AUTO_SCROLL, WindowKind::CheckBox, "全体をスクロールして表示", 18, 144, 97, 10, kTab},
        {IDC_CANCEL_RATE, WindowKind::Edit, "", 116, 40, 39, 13, ui::ES_AUTOHSCROLL | ui::WS_BORDER | kTab},
        {IDC_CANCEL_RATE_SPIN, WindowKind::UpDown, "", 154, 40, 11, 12,
         ui::UDS_SETBUDDYINT | ui::UDS_ALIGNRIGHT | ui::UDS_AUTOBUDDY | ui::UDS_ARROWKEYS},
        {IDC_CANCEL_RATE_TEXT, WindowKind::Label, "％以上の場合は中央に表示", 163, 40, 94, 12, 0},
        {IDC_PER_MONITOR, WindowKind::CheckBox, "モニターごとに別の壁紙を表示する", 12, 186, 160, 10, kTab},
    };
    return t;
}

ui::DialogTemplate BuildPage3() {
    // This page names its ids with the page3 qualifier rather than a using directive, and it holds
    // only two check boxes.
    ui::DialogTemplate t = Page(IDD_PAGE3, "タスクトレイ", 178);
    t.controls = {
        {page3::IDC_TO_TASK_TRAY, WindowKind::CheckBox, "起動時にタスクトレイに格納する", 12, 12, 120, 10, kTab},
        {page3::IDC_START_AT_LOGIN, WindowKind::CheckBox, "ログイン時に起動する", 12, 28, 120, 10, kTab},
    };
    return t;
}

// Each label stands left of its hot key control; the controls take any combination.
ui::DialogTemplate BuildPage4() {
    ui::DialogTemplate t = Page(IDD_PAGE4, "ホットキー", 203);
    t.controls.push_back({-1, WindowKind::GroupBox, "ホットキーの設定", 12, 6, 276, 114, 0});
    // Each action gets one label and one hot key control. Row i has its label at y 24 + 18i and
    // its control at y 20 + 18i, with id IDC_HOTKEY1 + i. For i = 2 the label is at 60, the
    // control at 56 and its id is 1037. The loop reads kHotKeyActions[i], which holds five texts.
    for (int i = 0; i < 5; ++i) {
        // The last action's label is 96 wide instead of 90.
        const int labelWidth = i == 4 ? 96 : 90;
        t.controls.push_back({-1, WindowKind::Label, text::kHotKeyActions[i], 28, 24 + 18 * i, labelWidth, 8, 0});
        t.controls.push_back(
            {page4::IDC_HOTKEY1 + i, WindowKind::HotKey, "", 171, 20 + 18 * i, 96, 12, ui::WS_BORDER | kTab});
    }
    return t;
}

}  // namespace

const ui::DialogTemplate& Page1Template() {
    static const ui::DialogTemplate t = BuildPage1();
    return t;
}

const ui::DialogTemplate& Page2Template() {
    static const ui::DialogTemplate t = BuildPage2();
    return t;
}

const ui::DialogTemplate& Page3Template() {
    static const ui::DialogTemplate t = BuildPage3();
    return t;
}

const ui::DialogTemplate& Page4Template() {
    static const ui::DialogTemplate t = BuildPage4();
    return t;
}

}  // namespace res
