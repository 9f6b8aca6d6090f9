#pragma once

#include "ui/Types.h"

// The program's resource numbers: dialog templates, controls, commands, icons and its own
// window messages. They are fixed: the settings file, the templates and the message map all
// refer to them.
namespace res {

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_TAVOLIN_DIALOG = 102;
inline constexpr int IDD_SETTIMER = 129;

// Icon and menu resources.
inline constexpr int IDR_MAINFRAME = 128;

// Controls of the main window.
inline constexpr int IDC_LIST_WALL = 1000;
inline constexpr int IDC_EDIT_WALLDIR = 1001;
inline constexpr int IDC_BROWSE = 1002;
inline constexpr int IDC_SHUFFLE = 1003;
inline constexpr int IDC_SORT = 1004;
inline constexpr int IDC_RENEW = 1005;
inline constexpr int IDC_PREV = 1006;
inline constexpr int IDC_NEXT = 1007;
inline constexpr int IDC_OPTIONS = 1008;
inline constexpr int IDC_EDIT_INTERVAL = 1009;
inline constexpr int IDC_EDIT_CURRENT = 1010;
inline constexpr int IDC_EDIT_COUNT = 1011;
inline constexpr int IDC_SET_INTERVAL = 1012;
inline constexpr int IDC_GROUP_FOLDER = 1033;
inline constexpr int IDC_GROUP_STATUS = 1040;

// The about item the main window adds to its system menu.
inline constexpr ui::UINT IDM_ABOUTBOX = 16;

// Window messages of the program.
inline constexpr ui::UINT WM_REFRESH_FIELDS = 0x1400;
inline constexpr ui::UINT WM_STARTUP_COMPLETE = 0x2400;
inline constexpr ui::UINT WM_TRAY_NOTIFY = 0x3400;
// Posted when something outside the windows asks the program to do something (a second start,
// the session ending it): the platform::Request in wParam.
inline constexpr ui::UINT WM_REQUEST = 0x3401;
// Posted when a tray comes (wParam 1) or goes (wParam 0).
inline constexpr ui::UINT WM_TRAY_AVAILABILITY = 0x3402;
// Sent by the folder watcher with a batch of changes for the UI thread to carry out
// (watch::WatchBatchMessage).
inline constexpr ui::UINT WM_WATCH_BATCH = 0x1401;
// Posted to the main window with a message to show once the handler that raised it is done.
inline constexpr ui::UINT WM_SHOW_MESSAGES = 0x2401;
// Sent by the list loader with a part of the list file's entries for the UI thread to add
// (wallist::ListPartMessage).
inline constexpr ui::UINT WM_LIST_PART = 0x2402;

// Timer and hot key ids.
inline constexpr ui::UINT_PTR kRotationTimer = 1;
inline constexpr int kHotKeyCount = 5;

}  // namespace res
