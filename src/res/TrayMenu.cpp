/*
 * Builds the tray's context menu afresh on each call and returns it by value, unlike the
 * templates, which are cached. The items sit in one popup under a single top-level entry, so they
 * are reached through that popup. Separators split off opening the main window, stepping through
 * wallpapers, the timer and wallpaper actions, and settings, about and exit.
 */
#include "res/TrayMenu.h"

#include "ui/Messages.h"

namespace res {

ui::Menu TrayMenu() {
    ui::Menu popup;
    popup.AppendMenu(ui::MF_STRING, ID_OPEN_MAIN, "メイン画面を開く");
    popup.AppendMenu(ui::MF_SEPARATOR);
    popup.AppendMenu(ui::MF_STRING, ID_NEXT, "次の壁紙");
    popup.AppendMenu(ui::MF_STRING, ID_PREV, "前の壁紙");
    popup.AppendMenu(ui::MF_SEPARATOR);
    popup.AppendMenu(ui::MF_STRING, ID_STOP_TIMER, "タイマー停止");
    popup.AppendMenu(ui::MF_STRING, ID_RESUME_TIMER, "タイマー再開");
    popup.AppendMenu(ui::MF_STRING, ID_REMOVE_WALLPAPER, "壁紙をはがす");
    popup.AppendMenu(ui::MF_STRING, ID_REMOVE_AND_STOP, "壁紙なし＋タイマー停止");
    popup.AppendMenu(ui::MF_SEPARATOR);
    popup.AppendMenu(ui::MF_STRING, ID_SETTINGS, "設定");
    popup.AppendMenu(ui::MF_STRING, ID_ABOUT, "バージョン情報");
    popup.AppendMenu(ui::MF_STRING, ID_EXIT, "終了");
    ui::Menu menu;
    menu.AppendPopup("Tray", std::move(popup));
    return menu;
}

}  // namespace res
