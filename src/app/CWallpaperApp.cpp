/*
 * Builds the program's models from the file locations and runs the main window over them.
 * CreateMainWindow first clears stale temporaries and then gives the window references to every
 * model. DestroyMainWindow detaches the window from the runtime before freeing it. InitInstance
 * runs these steps around DoModal.
 */
#include "app/CWallpaperApp.h"

#include <chrono>

#include "base/AtomicFile.h"
#include "base/FileSystem.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Texts.h"
#include "ui/Runtime.h"

// Members are built in their declared order. m_locations is filled before the later initializers
// call its getters, and m_random exists before m_list takes it. Reordering the members in the
// header would break this, and so would using the moved-from locations here.
CWallpaperApp::CWallpaperApp(platform::Services& services, settings::FileLocations locations)
    : m_services(services),
      m_locations(std::move(locations)),
      m_settingsFile(m_locations.SettingsFile()),
      m_list(m_locations.ListFile(), m_random),
      m_apply(services.screen, services.desktop, services.images, m_locations.ConvertedFile(),
              m_locations.PageFile()),
      m_watcher(services.watches) {}

// Frees the window before the members it refers to are destroyed.
CWallpaperApp::~CWallpaperApp() { DestroyMainWindow(); }

CWallpaperDlg& CWallpaperApp::CreateMainWindow() {
    RemoveStaleTemporaries();
    m_mainWindow = std::make_unique<CWallpaperDlg>(
        MainWindowModels{m_services, m_locations, m_settingsFile, m_settings, m_list, m_loader, m_apply, m_watcher});
    return *m_mainWindow;
}

void CWallpaperApp::DestroyMainWindow() {
    // A second call, or a call before any window exists, does nothing.
    if (!m_mainWindow) return;
    // The runtime's pointer is cleared before the window is freed, so it never names a destroyed
    // window.
    if (ui::Runtime::Exists()) ui::Runtime::Current().SetMainWindow(nullptr);
    m_mainWindow.reset();
}

// A save cut short by a kill leaves its temporary file beside the program's own files; the
// next start clears them away. Young ones may belong to another instance saving right now.
void CWallpaperApp::RemoveStaleTemporaries() {
    constexpr std::chrono::seconds kStaleAfter{60};
    for (const std::string& path : {m_locations.SettingsFile(), m_locations.ListFile(), m_locations.PageFile(),
                                    m_locations.ConvertedFile()}) {
        base::RemoveStaleTemporaries(path, kStaleAfter);
    }
}

bool CWallpaperApp::InitInstance() {
    CWallpaperDlg& dialog = CreateMainWindow();
    dialog.DoModal();
    DestroyMainWindow();
    return false;
}

int CWallpaperApp::ExitInstance() { return 0; }
