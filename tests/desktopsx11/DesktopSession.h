#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the tests on real desktops share: the programs of a session, which the test starts and
// ends, and the X server as a user sees it, pixels and windows, with a pointer to click.
namespace desktopsession {

// Long enough for a desktop or the web engine to start on a loaded machine; only a failing
// test waits it out.
constexpr std::chrono::seconds kPatience{60};

// True once `ready` holds, checked every 100 ms until `patience` has passed.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::seconds patience = kPatience);

// A program of the session (a window manager, a desktop), started with an argument vector and
// the test's environment, its output in a log that is shown when the test fails. Ended by the
// test, or at the latest with this object.
class SessionProgram {
public:
    explicit SessionProgram(std::vector<std::string> argv);
    ~SessionProgram();
    SessionProgram(const SessionProgram&) = delete;
    SessionProgram& operator=(const SessionProgram&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Runs() const;
    // Asks it to end (SIGTERM), as a session does at logout, and waits for it.
    void Stop();
    std::string Log() const;

private:
    std::vector<std::string> m_argv;
    std::string m_log;
    pid_t m_pid = -1;
};

// The X server of the session, on a connection of the test's own.
class XScreen {
public:
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool Connected() const { return m_connection != nullptr; }
    int Width() const;
    int Height() const;

    xcb_atom_t Atom(const char* name);
    std::vector<std::uint32_t> Property(xcb_window_t window, const char* name);

    // The mapped windows of the programs, bottom first, each as its client window (the one in
    // a window manager's frame that carries WM_STATE), menus, tooltips and the window
    // manager's own windows left out.
    std::vector<xcb_window_t> ClientStack();
    bool WindowManagerRuns();
    bool IsDesktopWindow(xcb_window_t window);
    // The managed desktop-type window of a process, when it has one.
    std::optional<xcb_window_t> DesktopWindowOf(pid_t pid);
    // The mapped menus, tooltips and other override-redirect windows on the screen.
    std::vector<xcb_window_t> Popups();
    // True when both windows were made by one X client (their ids come from one range).
    bool SameClient(xcb_window_t one, xcb_window_t other) const;

    // The screen's pixels as 0x00RRGGBB, row by row; empty when they cannot be read.
    std::vector<std::uint32_t> Pixels(int x, int y, int width, int height);
    std::uint32_t Pixel(int x, int y);

    // A press and release of a pointer button at the point, through the X server (XTEST), as
    // a user's hand gives it.
    void Click(int x, int y, int button);

private:
    xcb_window_t ClientIn(xcb_window_t window, int depth);
    bool HasProperty(xcb_window_t window, const char* name);

    xcb_connection_t* m_connection = nullptr;
    xcb_screen_t* m_screen = nullptr;
};

// Close to the colour, each channel within a few steps (software rendering rounds).
bool Near(std::uint32_t pixel, std::uint32_t colour, int tolerance = 8);

}  // namespace desktopsession
