#pragma once

// What the tests of the real program on a real X server share: a client of the server of the
// test's own, which clicks and types through XTEST and reads pixels back, and the program itself
// with the Qt view on that server. Only the keyboard, the pointer, the screen and the hot keys
// are real X; the desktop, the tray and the folder watch are the test's own.
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QLineEdit>
#include <QPoint>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "QtViewTestSupport.h"
#include "TempDir.h"
#include "app/CWallpaperApp.h"
#include "platform/headless/HeadlessCursor.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/headless/HeadlessTray.h"
#include "platform/headless/RecordingDesktop.h"
#include "platform/headless/ScriptedDirectoryWatch.h"
#include "platform/qt/QtView.h"
#include "platform/session/RequestRelay.h"
#include "settings/FileLocations.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/x11/keys/X11HotKeys.h"
#include "ui/Runtime.h"

namespace xtest {

constexpr xcb_keysym_t kControlL = 0xffe3;
constexpr xcb_keysym_t kShiftL = 0xffe1;
constexpr xcb_keysym_t kTab = 0xff09;
constexpr xcb_keysym_t kReturn = 0xff0d;
constexpr xcb_keysym_t kSpace = 0x20;
constexpr xcb_keysym_t kF2 = 0xffbf;
constexpr xcb_keysym_t kF3 = 0xffc0;

// A client of the server of its own: it moves the pointer, clicks and types through XTEST and
// reads windows' pixels back.
class XClient {
public:
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    bool IsOpen() const { return m_symbols != nullptr; }

    void Click(QPoint global);
    // Presses the modifiers and the key, releases them in reverse order, and waits until the
    // server has taken it all.
    void Chord(std::initializer_list<xcb_keysym_t> modifiers, xcb_keysym_t key);

    // The share of the window's pixels that are not black, and how many colours it shows, as
    // the server holds them.
    struct Drawn {
        double nonBlack = 0;
        std::size_t colours = 0;
    };
    Drawn Pixels(xcb_window_t window, int width, int height);

private:
    void Fake(uint8_t type, xcb_keysym_t keysym);
    void Sync();

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_key_symbols_t* m_symbols = nullptr;
};

QPoint CentreOf(const QWidget* widget);

// The program in a folder of its own, with two pictures in its list and the settings given
// (lines of Tavolin.ini after its folder), started with CreateMainWindow and run by the test's
// DoModal. Whether an X server and Qt's xcb platform are there is for the test to check first.
// Its hot keys are X key grabs, or those the test makes over the program's loop.
struct ProgramOnX {
    using HotKeysMaker = std::function<std::unique_ptr<platform::HotKeys>(ui::MessageLoop&)>;
    explicit ProgramOnX(const std::string& settings, const HotKeysMaker& makeHotKeys = nullptr);

    testing_support::TempDir dir;
    std::string folder;  // dir's, once the files are in it
    ui::SteadyClock clock;
    qtview::QtView view;
    ui::Runtime runtime{clock, view};
    headless::HeadlessScreen screen;
    headless::RecordingDesktop desktop;
    streamimage::StreamingImageLibrary images;
    headless::ScriptedDirectoryWatchFactory watches;
    x11::X11HotKeys hotKeys{runtime.Loop()};
    std::unique_ptr<platform::HotKeys> testHotKeys;  // the test's, when it made them
    headless::HeadlessTray tray;
    headless::HeadlessCursor cursor;
    session::RequestRelay requests;
    platform::Services services;
    CWallpaperApp app{services, settings::FileLocations::AllIn(dir.File("tavolin"), folder, dir.File("autostart"))};
};

// The hot key control of the sheet's visible page that stands highest: hot key 1 on the hot
// key page.
QLineEdit* FirstHotKeyField(QWidget* sheet);

// Whether the test runs on an X server through Qt's xcb platform.
bool OnXServer();

// What the user does, step after step, while the program's loop runs: each step is tried every
// few milliseconds until it says it is done, then the next one.
class Steps {
public:
    using Step = std::function<bool()>;
    explicit Steps(std::vector<Step> steps);
    // How many steps are done; all of them when the script went through.
    std::size_t Done() const { return m_done; }

private:
    std::vector<Step> m_steps;
    std::size_t m_done = 0;
    qtviewtest::User m_user;
};

// A step that runs the action once.
Steps::Step Do(std::function<void()> action);
// A step that clicks the main window's button once it takes clicks.
Steps::Step ClickButton(ProgramOnX& program, XClient& x, int id);
// A step that waits until the window with the title is shown and has the keyboard.
Steps::Step UntilFocused(const QString& title);
// A step that waits until the focus is on the shown control of that name.
Steps::Step UntilFocusOn(const QString& name);
// A step that waits until no window has the title.
Steps::Step UntilGone(const QString& title);
// The name the Qt view gives a control's widget.
QString ControlName(int id);

// Runs the program's main window while the steps go through, then ends it; a step that never
// comes fails the test, and the window of the title, if open, is closed.
void RunSteps(ProgramOnX& program, const QString& window, std::vector<Steps::Step> script);

}  // namespace xtest
