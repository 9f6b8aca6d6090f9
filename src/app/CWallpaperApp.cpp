#include "app/CWallpaperApp.h"

#include "base/FileSystem.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Texts.h"
#include "ui/Runtime.h"

CWallpaperApp::CWallpaperApp(platform::Services& services, std::string appDirectory)
    : m_services(services),
      m_appDirectory(std::move(appDirectory)),
      m_profile(base::JoinPath(m_appDirectory, res::text::kSettingsFile)) {}

CWallpaperApp::~CWallpaperApp() { DestroyMainWindow(); }

CWallpaperDlg& CWallpaperApp::CreateMainWindow() {
    m_mainWindow = std::make_unique<CWallpaperDlg>(*this);
    return *m_mainWindow;
}

void CWallpaperApp::DestroyMainWindow() {
    if (!m_mainWindow) return;
    if (ui::Runtime::Exists()) ui::Runtime::Current().SetMainWindow(nullptr);
    m_mainWindow.reset();
}

bool CWallpaperApp::InitInstance() {
    CWallpaperDlg& dialog = CreateMainWindow();
    dialog.DoModal();
    DestroyMainWindow();
    return false;
}

int CWallpaperApp::ExitInstance() { return 0; }

int CWallpaperApp::GetProfileInt(const std::string& section, const std::string& key, int defaultValue) const {
    return m_profile.GetInt(section, key, defaultValue);
}

std::string CWallpaperApp::GetProfileString(const std::string& section, const std::string& key,
                                            const std::string& defaultValue) const {
    return m_profile.GetString(section, key, defaultValue);
}

bool CWallpaperApp::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    return m_profile.WriteInt(section, key, value).Ok();
}

bool CWallpaperApp::WriteProfileString(const std::string& section, const std::string& key, const std::string& value) {
    return m_profile.WriteString(section, key, value).Ok();
}

base::Status CWallpaperApp::WriteProfileInts(const std::vector<base::IniFile::IntEntry>& entries) {
    return m_profile.WriteInts(entries);
}
