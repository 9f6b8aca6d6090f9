#pragma once

#include "ui/Menu.h"

namespace res {

// Commands of the tray menu.
inline constexpr ui::UINT ID_EXIT = 32772;
inline constexpr ui::UINT ID_NEXT = 32777;
inline constexpr ui::UINT ID_PREV = 32778;
inline constexpr ui::UINT ID_SETTINGS = 32779;
inline constexpr ui::UINT ID_ABOUT = 32780;
inline constexpr ui::UINT ID_OPEN_MAIN = 32783;
inline constexpr ui::UINT ID_REMOVE_WALLPAPER = 32786;
inline constexpr ui::UINT ID_REMOVE_AND_STOP = 32787;
inline constexpr ui::UINT ID_RESUME_TIMER = 32788;
inline constexpr ui::UINT ID_STOP_TIMER = 32789;

// Menu 135: its first pop-up is the tray menu. Each call gives a fresh copy to gray.
ui::Menu TrayMenu();

}  // namespace res
