#pragma once

#include "compose/WallpaperApply.h"
#include "platform/Services.h"
#include "settings/FileLocations.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "wallist/ListLoader.h"
#include "wallist/WallpaperList.h"
#include "watch/FolderWatcher.h"

// What the main window shows and works on: the program's state and its workers, owned by the
// application object and outliving the window. The window binds its controls to them and
// forwards its commands to them; nothing in them knows the window.
struct MainWindowModels {
    platform::Services& services;
    const settings::FileLocations& locations;
    settings::SettingsFile& settingsFile;
    settings::Settings& settings;
    wallist::WallpaperList& list;
    wallist::ListLoader& loader;
    compose::WallpaperApply& apply;
    watch::FolderWatcher& watcher;
};
