#include "app/CWallpaperApp.h"

#include "base/AtomicFile.h"
#include "base/FileSystem.h"
#include "base/TextFile.h"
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

// A save cut short by a kill leaves its temporary file beside the program's own files; the
// next start clears them away. Young ones may belong to another instance saving right now.
void CWallpaperApp::RemoveStaleTemporaries() {
    constexpr std::chrono::seconds kStaleAfter{60};
    for (const char* name : {res::text::kSettingsFile, res::text::kListFile, res::text::kPageFile,
                             res::text::kConvertedFile}) {
        base::RemoveStaleTemporaries(base::JoinPath(m_appDirectory, name), kStaleAfter);
    }
}

std::optional<std::string> CWallpaperApp::SettingsReadProblem() const {
    if (!base::PathExists(ProfilePath())) return std::nullopt;
    base::Result<std::string> content = base::ReadFile(ProfilePath());
    if (content) return std::nullopt;
    return content.GetError().message;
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
