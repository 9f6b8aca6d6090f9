#pragma once

#include <memory>
#include <string>

#include "base/Random.h"
#include "compose/WallpaperApply.h"
#include "platform/Services.h"
#include "settings/FileLocations.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "wallist/ListLoader.h"
#include "wallist/WallpaperList.h"
#include "watch/FolderWatcher.h"

class CWallpaperDlg;

// The application object: it knows where the program's files live (decided at start, see
// settings::FileLocations), owns the program's state and workers (the settings and
// Tavolin.ini, the wallpaper list and walllist.txt, the apply with conv.bmp and wall.html, the
// list loader and the folder watcher) and runs the main window over them; when the main window
// ends, the program ends. UI thread.
class CWallpaperApp {
public:
    CWallpaperApp(platform::Services& services, settings::FileLocations locations);
    ~CWallpaperApp();

    // Runs the main window modally and returns false when it has ended, as always.
    bool InitInstance();
    int ExitInstance();

    // The main window's life in steps, for a caller that runs the message loop itself.
    CWallpaperDlg& CreateMainWindow();
    void DestroyMainWindow();
    CWallpaperDlg* MainWindow() const { return m_mainWindow.get(); }

    // The models, as the main window works on them.
    settings::Settings& Settings() { return m_settings; }
    wallist::WallpaperList& List() { return m_list; }
    wallist::ListLoader& Loader() { return m_loader; }
    compose::WallpaperApply& Apply() { return m_apply; }
    watch::FolderWatcher& Watcher() { return m_watcher; }
    base::Random& Random() { return m_random; }

private:
    // Clears away what saves cut short by a kill left beside the program's files.
    void RemoveStaleTemporaries();

    platform::Services& m_services;
    const settings::FileLocations m_locations;
    settings::SettingsFile m_settingsFile;
    settings::Settings m_settings;
    base::Random m_random;
    wallist::WallpaperList m_list;
    wallist::ListLoader m_loader;
    compose::WallpaperApply m_apply;
    watch::FolderWatcher m_watcher;
    std::unique_ptr<CWallpaperDlg> m_mainWindow;
};
