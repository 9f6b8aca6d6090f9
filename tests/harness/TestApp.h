#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "platform/Services.h"
#include "platform/headless/ScriptedDirectoryWatch.h"
#include "platform/headless/HeadlessCursor.h"
#include "platform/headless/HeadlessHotKeys.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/headless/HeadlessTray.h"
#include "platform/headless/HeadlessView.h"
#include "platform/headless/RecordingDesktop.h"
#include "platform/headless/ScriptedUser.h"
#include "platform/session/RequestRelay.h"
#include "settings/FileLocations.h"
#include "ui/Clock.h"
#include "ui/Runtime.h"

class CWallpaperApp;
class CWallpaperDlg;

namespace testing_support {

// Everything a test of the program needs around it: a temporary directory standing for the
// executable's directory, the headless backends, a virtual clock, the scripted user and the
// framework's runtime. Failures the headless view reports (stalls, broken scripts) fail the
// running test. Construct on the test's thread, which becomes the UI thread.
class TestApp {
public:
    // `watches`, when given, watches folders instead of the scripted watches (a real backend).
    explicit TestApp(platform::DirectoryWatchFactory* watches = nullptr);
    // With a real screen and desktop instead of the headless ones (Screen() and Desktop() then
    // stay unused).
    TestApp(platform::Screen& screen, platform::Desktop& desktop);
    ~TestApp();

    TempDir& Dir() { return m_dir; }
    ui::VirtualClock& Clock() { return m_clock; }
    headless::ScriptedUser& User() { return m_user; }
    headless::HeadlessView& View() { return m_view; }
    headless::HeadlessScreen& Screen() { return m_screen; }
    headless::RecordingDesktop& Desktop() { return m_desktop; }
    headless::HeadlessHotKeys& HotKeys() { return m_hotKeys; }
    headless::HeadlessTray& Tray() { return m_tray; }
    headless::HeadlessCursor& Cursor() { return m_cursor; }
    // Where requests from outside the windows arrive (a second start, the session's signals).
    session::RequestRelay& Requests() { return m_requests; }
    headless::ScriptedDirectoryWatchFactory& Watches() { return m_watches; }
    platform::Services& Services() { return m_services; }
    ui::Runtime& Runtime() { return *m_runtime; }

    // How a start treats a settings file without a wallpaper folder: a real first start asks
    // for one; otherwise the folder "walls" of the temporary directory is written in first.
    enum class Folder { Registered, FirstStart };

    // Starts the program in the temporary directory: the main window initialises, and the
    // test waits until start-up has completed (the list is loaded and the busy phase over).
    CWallpaperDlg& StartProgram(Folder folder = Folder::Registered);
    // Starts it without waiting for the list loader.
    CWallpaperDlg& BeginProgram(Folder folder = Folder::Registered);
    // Whether the start-up has completed: the loader has handed the list over and the window
    // has handled its completion.
    bool StartupComplete();
    CWallpaperApp& App() { return *m_app; }
    CWallpaperDlg& Window();
    // A value as Tavolin.ini holds it now.
    int StoredInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::string StoredString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // Handles messages until the main window has ended (closed by the test or the program),
    // then lets the program end as it would: the window goes, the threads are joined.
    void WaitForProgramEnd();

    // Handles everything that is ready now (messages, due timers, scripted actions that follow).
    void Pump();
    // Handles messages until the condition holds; false (and a test failure) after `timeout`
    // of real time.
    bool PumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Moves the virtual clock on and handles what became due.
    void Advance(ui::Duration by);

    // Every file of the program in the temporary directory, as a copy of its own keeps them; the
    // autostart folder is "autostart" there, and the executable "tavolin".
    settings::FileLocations Locations() const;

private:
    TestApp(platform::Screen& screen, platform::Desktop& desktop, platform::DirectoryWatchFactory* watches);

    TempDir m_dir;
    ui::VirtualClock m_clock;
    headless::ScriptedUser m_user;
    headless::HeadlessView m_view;
    headless::HeadlessScreen m_screen;
    headless::RecordingDesktop m_desktop;
    headless::HeadlessHotKeys m_hotKeys;
    headless::HeadlessTray m_tray;
    headless::HeadlessCursor m_cursor;
    session::RequestRelay m_requests;
    headless::ScriptedDirectoryWatchFactory m_watches;
    std::unique_ptr<platform::ImageLibrary> m_images;
    platform::Services m_services;
    std::unique_ptr<ui::Runtime> m_runtime;
    std::unique_ptr<CWallpaperApp> m_app;
};

}  // namespace testing_support
