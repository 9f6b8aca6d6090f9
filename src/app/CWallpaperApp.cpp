#include "app/CWallpaperApp.h"

#include <chrono>

#include "base/AtomicFile.h"
#include "base/FileSystem.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Texts.h"
#include "ui/Runtime.h"

namespace {
std::string FileBeside(const std::string& directory, const char* name) { return base::JoinPath(directory, name); }
}  // namespace

CWallpaperApp::CWallpaperApp(platform::Services& services, std::string appDirectory)
    : m_services(services),
      m_strAppDir(std::move(appDirectory)),
      m_settingsFile(FileBeside(m_strAppDir, res::text::kSettingsFile)),
      m_list(FileBeside(m_strAppDir, res::text::kListFile), m_random),
      m_apply(services.screen, services.desktop, services.images, FileBeside(m_strAppDir, res::text::kConvertedFile),
              FileBeside(m_strAppDir, res::text::kPageFile)),
      m_watcher(services.watches) {}

CWallpaperApp::~CWallpaperApp() { DestroyMainWindow(); }

CWallpaperDlg& CWallpaperApp::CreateMainWindow() {
    RemoveStaleTemporaries();
    m_mainWindow = std::make_unique<CWallpaperDlg>(
        MainWindowModels{m_services, m_settingsFile, m_settings, m_list, m_loader, m_apply, m_watcher});
    return *m_mainWindow;
}

void CWallpaperApp::DestroyMainWindow() {
    if (!m_mainWindow) return;
    if (ui::Runtime::Exists()) ui::Runtime::Current().SetMainWindow(nullptr);
    m_mainWindow.reset();
}

// A save cut short by a kill leaves its temporary file beside the program's own files; the
// next start clears them away. Young ones may belong to another instance saving right now.
void CWallpaperApp::RemoveStaleTemporaries() {
    constexpr std::chrono::seconds kStaleAfter{60};
    for (const char* name : {res::text::kSettingsFile, res::text::kListFile, res::text::kPageFile,
                             res::text::kConvertedFile}) {
        base::RemoveStaleTemporaries(FileBeside(m_strAppDir, name), kStaleAfter);
    }
}

bool CWallpaperApp::InitInstance() {
    CWallpaperDlg& dialog = CreateMainWindow();
    dialog.DoModal();
    DestroyMainWindow();
    return false;
}

int CWallpaperApp::ExitInstance() { return 0; }
