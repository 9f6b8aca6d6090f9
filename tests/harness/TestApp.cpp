#include "TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "base/IniFile.h"

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "res/Resources.h"
#include "ui/Messages.h"

namespace testing_support {

TestApp::TestApp(platform::DirectoryWatchFactory* watches) : TestApp(m_screen, m_desktop, watches) {}

TestApp::TestApp(platform::Screen& screen, platform::Desktop& desktop) : TestApp(screen, desktop, nullptr) {}

TestApp::TestApp(platform::Screen& screen, platform::Desktop& desktop, platform::DirectoryWatchFactory* watches)
    : m_view(m_user),
      m_images(std::make_unique<streamimage::StreamingImageLibrary>()),
      m_services{screen,    desktop, *m_images, watches != nullptr ? *watches : m_watches,
                 m_hotKeys, m_tray,  m_cursor,  m_requests} {
    m_view.SetStallTimeout(std::chrono::seconds(10));
    m_view.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << "headless view: " << what; });
    m_runtime = std::make_unique<ui::Runtime>(m_clock, m_view);
}

TestApp::~TestApp() {
    if (m_app && Window().IsCreated()) {
        Window().EndDialog(ui::IDCANCEL);
        WaitForProgramEnd();
    }
    m_app.reset();
    Pump();
    EXPECT_TRUE(m_user.Unexpected().empty()) << "a window opened that the test did not expect: "
                                             << m_user.Unexpected().front();
    m_runtime.reset();
}

void TestApp::Pump() { m_runtime->Loop().RunUntilIdle(); }

bool TestApp::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (m_runtime->Loop().DispatchOne()) continue;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "condition not reached within " << timeout.count() << " ms";
            return false;
        }
        // The condition may depend on another thread that sends no message, so look again soon.
        if (!m_view.ActOnce()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

CWallpaperDlg& TestApp::BeginProgram(Folder folder) {
    if (folder == Folder::Registered) {
        base::IniFile settings(m_dir.File("Tavolin.ini"));
        if (settings.GetString("MAIN", "WallDir", "Default") == "Default") {
            std::filesystem::create_directories(m_dir.File("walls"));
            EXPECT_TRUE(settings.WriteString("MAIN", "WallDir", m_dir.File("walls")).Ok());
        }
    }
    // The test itself plays the user of the main window; scripts are for the windows it opens.
    m_user.OnDialog(res::IDD_TAVOLIN_DIALOG, {}, 0);
    m_app = std::make_unique<CWallpaperApp>(m_services, Locations());
    CWallpaperDlg& window = m_app->CreateMainWindow();
    window.StartModal();
    return window;
}

CWallpaperDlg& TestApp::StartProgram(Folder folder) {
    CWallpaperDlg& window = BeginProgram(folder);
    PumpUntil([&] { return StartupComplete() || window.IsModalEnded(); });
    Pump();
    return window;
}

settings::FileLocations TestApp::Locations() const {
    return settings::FileLocations::AllIn(m_dir.File("tavolin"), m_dir.Path(), m_dir.File("autostart"));
}

bool TestApp::StartupComplete() { return m_app->Loader().Finished(); }

CWallpaperDlg& TestApp::Window() { return *m_app->MainWindow(); }

int TestApp::StoredInt(const std::string& section, const std::string& key, int defaultValue) const {
    return base::IniFile(m_dir.File("Tavolin.ini")).GetInt(section, key, defaultValue);
}

std::string TestApp::StoredString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const {
    return base::IniFile(m_dir.File("Tavolin.ini")).GetString(section, key, defaultValue);
}

void TestApp::WaitForProgramEnd() {
    CWallpaperDlg& window = Window();
    PumpUntil([&] { return window.IsModalEnded() || !window.IsCreated(); });
    window.FinishModalRun();
}

void TestApp::Advance(ui::Duration by) {
    m_clock.Advance(by);
    Pump();
}

}  // namespace testing_support
