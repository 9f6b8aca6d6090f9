#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "platform/Services.h"

class CWallpaperDlg;

// The application object: it knows where the program's files live, keeps the settings store
// (Tavolin.ini beside the executable) and runs the main window; when the main window ends,
// the program ends. Every part of the program reaches the settings through it. UI thread,
// except the profile operations, which the settings store makes safe from any thread.
class CWallpaperApp {
public:
    CWallpaperApp(platform::Services& services, std::string appDirectory);
    ~CWallpaperApp();

    // Runs the main window modally and returns false when it has ended, as always.
    bool InitInstance();
    int ExitInstance();

    // The main window's life in steps, for a caller that runs the message loop itself.
    CWallpaperDlg& CreateMainWindow();
    void DestroyMainWindow();
    CWallpaperDlg* MainWindow() const { return m_mainWindow.get(); }

    const std::string& AppDirectory() const { return m_appDirectory; }
    const std::string& ProfilePath() const { return m_profile.Path(); }
    // Why Tavolin.ini exists but cannot be read (its settings then read as their defaults and
    // nothing can be written to it); none when it is missing or readable.
    std::optional<std::string> SettingsReadProblem() const;
    platform::Services& Services() { return m_services; }

    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const;
    // A failed write leaves the old file whole; callers go on with the value in memory.
    bool WriteProfileInt(const std::string& section, const std::string& key, int value);
    bool WriteProfileString(const std::string& section, const std::string& key, const std::string& value);
    // Several integers in one replace of the settings file: all of them are stored or none.
    base::Status WriteProfileInts(const std::vector<base::IniFile::IntEntry>& entries);

    // Clears away what saves cut short by a kill left beside the program's files.
    void RemoveStaleTemporaries();

private:

    platform::Services& m_services;
    std::string m_appDirectory;
    base::IniFile m_profile;
    std::unique_ptr<CWallpaperDlg> m_mainWindow;
};
