#pragma once

#include "ui/DialogTemplate.h"

// The four pages of the options sheet and their controls. Ids repeat from page to page, so
// each page's ids live in a namespace of its own.
namespace res {

inline constexpr int IDD_PAGE1 = 130;
inline constexpr int IDD_PAGE2 = 131;
inline constexpr int IDD_PAGE3 = 132;
inline constexpr int IDD_PAGE4 = 138;

// "壁紙リスト": watching the folder, how files enter the list, file types, others.
namespace page1 {
inline constexpr int IDC_WATCHDIR = 1016;
inline constexpr int IDC_RENEW_ON_START = 1017;
inline constexpr int IDC_ADD_SORTED = 1014;
inline constexpr int IDC_ADD_RANDOM = 1015;
inline constexpr int IDC_BMP = 1025;
inline constexpr int IDC_JPG = 1026;
inline constexpr int IDC_JPEG = 1027;
inline constexpr int IDC_GIF = 1028;
inline constexpr int IDC_PNG = 1029;
inline constexpr int IDC_HTML = 1030;
inline constexpr int IDC_HTM = 1031;
inline constexpr int IDC_RESHUFFLE = 1018;
inline constexpr int IDC_CHANGE_ON_START = 1019;
}  // namespace page1

// "配置方法": centred or tiled, the area rule, and the processing of large images.
namespace page2 {
inline constexpr int IDC_CENTRE = 1014;
inline constexpr int IDC_TILE = 1015;
inline constexpr int IDC_CANCEL_ORDER = 1016;
inline constexpr int IDC_DO_CONVERT = 1017;
inline constexpr int IDC_FIT_TO_LARGER = 1018;
inline constexpr int IDC_FIT_TO_SMALLER = 1019;
inline constexpr int IDC_AUTO_SCROLL = 1020;
inline constexpr int IDC_CANCEL_RATE = 1001;
inline constexpr int IDC_CANCEL_RATE_SPIN = 1013;
inline constexpr int IDC_CANCEL_RATE_TEXT = 1033;
inline constexpr int IDC_PER_MONITOR = 1060;
}  // namespace page2

// "タスクトレイ".
namespace page3 {
inline constexpr int IDC_TO_TASK_TRAY = 1016;
// Below the page's own control: whether the program starts when the user logs in.
inline constexpr int IDC_START_AT_LOGIN = 1017;
}  // namespace page3

// "ホットキー": one hot key control per action, hot key N at IDC_HOTKEY1 + N - 1.
namespace page4 {
inline constexpr int IDC_HOTKEY1 = 1035;
}  // namespace page4

const ui::DialogTemplate& Page1Template();
const ui::DialogTemplate& Page2Template();
const ui::DialogTemplate& Page3Template();
const ui::DialogTemplate& Page4Template();

}  // namespace res
