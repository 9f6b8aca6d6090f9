#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "platform/headless/HeadlessCursor.h"
#include "platform/headless/HeadlessHotKeys.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/headless/HeadlessTray.h"
#include "platform/headless/HeadlessView.h"
#include "platform/headless/RecordingDesktop.h"
#include "platform/headless/ScriptedUser.h"
#include "ui/Clock.h"
#include "ui/Runtime.h"

namespace testing_support {

// Everything a test of the program needs around it: a temporary directory standing for the
// executable's directory, the headless backends, a virtual clock, the scripted user and the
// framework's runtime. Failures the headless view reports (stalls, broken scripts) fail the
// running test. Construct on the test's thread, which becomes the UI thread.
class TestApp {
public:
    TestApp();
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
    ui::Runtime& Runtime() { return *m_runtime; }

    // Handles everything that is ready now (messages, due timers, scripted actions that follow).
    void Pump();
    // Handles messages until the condition holds; false (and a test failure) after `timeout`
    // of real time.
    bool PumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Moves the virtual clock on and handles what became due.
    void Advance(ui::Duration by);

private:
    TempDir m_dir;
    ui::VirtualClock m_clock;
    headless::ScriptedUser m_user;
    headless::HeadlessView m_view;
    headless::HeadlessScreen m_screen;
    headless::RecordingDesktop m_desktop;
    headless::HeadlessHotKeys m_hotKeys;
    headless::HeadlessTray m_tray;
    headless::HeadlessCursor m_cursor;
    std::unique_ptr<ui::Runtime> m_runtime;
};

}  // namespace testing_support
