// A sample start of the program on the Qt view: the main window's layout with a few of its
// controls, run modally until the user closes it.
#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "platform/qt/QtView.h"
#include "ui/Clock.h"
#include "ui/Dialog.h"
#include "ui/ListBox.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/MessageMap.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"

namespace {

constexpr ui::UINT kAboutCommand = 16;

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

ui::DialogTemplate MainTemplate() {
    using ui::WindowKind;
    ui::DialogTemplate t;
    t.id = 102;
    t.caption = "Tavolin";
    t.font = {"MS UI Gothic", 9};
    t.cx = 402;
    t.cy = 269;
    t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_MINIMIZEBOX | ui::DS_MODALFRAME | ui::WS_VISIBLE;
    t.exStyle = ui::WS_EX_APPWINDOW;
    const ui::UINT tab = ui::WS_TABSTOP;
    t.controls = {
        {1033, WindowKind::GroupBox, "壁紙フォルダ", 6, 6, 258, 30, 0, 0},
        {1001, WindowKind::Edit, "/home/user/壁紙", 12, 18, 216, 12, ui::ES_READONLY | ui::ES_AUTOHSCROLL | tab, 0},
        {1002, WindowKind::PushButton, "参照...", 227, 18, 30, 12, tab, 0},
        {-1, WindowKind::GroupBox, "コントロール", 6, 42, 258, 30, 0, 0},
        {1003, WindowKind::PushButton, "シャッフル", 12, 54, 36, 12, tab, 0},
        {1007, WindowKind::PushButton, "次の壁紙", 156, 54, 36, 12, tab, 0},
        {1040, WindowKind::GroupBox, "ステータス", 270, 6, 126, 66, 0, 0},
        {-1, WindowKind::Label, "更新間隔(秒)", 276, 20, 50, 10, 0, 0},
        {1009, WindowKind::Edit, "600", 330, 18, 58, 12, ui::ES_READONLY | ui::ES_RIGHT | tab, 0},
        {-1, WindowKind::Label, "現在の壁紙", 276, 37, 50, 10, 0, 0},
        {1010, WindowKind::Edit, "1", 330, 35, 58, 12, ui::ES_READONLY | ui::ES_RIGHT | tab, 0},
        {-1, WindowKind::Label, "壁紙の総数", 276, 54, 50, 10, 0, 0},
        {1011, WindowKind::Edit, "4", 330, 52, 58, 12, ui::ES_READONLY | ui::ES_RIGHT | tab, 0},
        {1000, WindowKind::ListBox, "", 6, 78, 390, 180,
         ui::LBS_NOTIFY | ui::LBS_SORT | ui::LBS_NOINTEGRALHEIGHT | ui::WS_VSCROLL | ui::WS_BORDER | tab, 0},
    };
    return t;
}

class SampleWindow final : public ui::Dialog {
public:
    SampleWindow() : ui::Dialog(MainTemplate()) {}

    bool OnInitDialog() override {
        ui::Dialog::OnInitDialog();
        if (ui::Menu* menu = GetSystemMenu()) {
            menu->AppendMenu(ui::MF_SEPARATOR);
            menu->AppendMenu(ui::MF_STRING, kAboutCommand, "バージョン情報 Tavolin");
        }
        SetIcon(128, true);
        SetIcon(128, false);
        ui::ListBox list(GetDlgItem(1000));
        for (const char* name : {"/home/user/壁紙/富士山.jpg", "/home/user/壁紙/桜並木.png",
                                 "/home/user/壁紙/sunset.bmp", "/home/user/壁紙/海辺.jpg"}) {
            list.AddString(name);
        }
        return true;
    }

protected:
    bool ProcessMessageMap(ui::UINT m, ui::WPARAM w, ui::LPARAM l, ui::LRESULT& r) override {
        static const ui::MessageMap<SampleWindow> map{
            ui::MapSysCommand(&SampleWindow::OnSysCommand),
        };
        return map.Dispatch(*this, m, w, l, r) || ui::Dialog::ProcessMessageMap(m, w, l, r);
    }

private:
    void OnSysCommand(ui::UINT command, ui::LPARAM lParam) {
        if ((command & 0xFFF0) == kAboutCommand) {
            ui::MessageBox("Tavolin Version 0.89", ui::MB_OK, this);
            return;
        }
        DefWindowProc(ui::WM_SYSCOMMAND, command, lParam);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::cerr << "tavolin: no display found (set DISPLAY, or start it under xvfb-run)\n";
        return 1;
    }
    QApplication app(argc, argv);
    ui::SteadyClock clock;
    qtview::QtView view;
    ui::Runtime runtime(clock, view);
    SampleWindow window;
    runtime.SetMainWindow(&window);
    window.DoModal();
    return 0;
}
