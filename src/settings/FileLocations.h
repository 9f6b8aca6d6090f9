#pragma once

#include <string>

#include "base/Result.h"

namespace settings {

// What the choice of where the program keeps its files looks at, gathered once at start.
struct LocationFacts {
    std::string executable;  // the running executable's full path
    std::string executableFolder;
    bool executableFolderWritable = false;  // the user may make files there
    bool settingsBesideExecutable = false;  // a Tavolin.ini stands there
    // The page program lies where the install rules put it (not beside the executable): the
    // program runs from an installed tree, whose folder is no place for the user's files even
    // when the user may write there (root, or an install under the home folder).
    bool installedTree = false;
    std::string home;        // the user's home folder
    std::string configHome;  // $XDG_CONFIG_HOME as the environment has it (empty when unset)
    std::string cacheHome;   // $XDG_CACHE_HOME likewise
};

// Where the program keeps its files, decided once at start (DecideFileLocations) and asked by
// everything that reads or writes one of them.
//
// A copy of the program in a folder of its own (a build folder, a portable copy) keeps every
// file beside its executable, as does one whose folder holds a Tavolin.ini already. An
// installed program keeps the settings and the list in $XDG_CONFIG_HOME/tavolin and the files
// it makes for the desktop in $XDG_CACHE_HOME/tavolin (~/.config and ~/.cache by default).
// The entry that starts the program at login is always the user's own, in the autostart
// folder of $XDG_CONFIG_HOME.
struct FileLocations {
    std::string executable;       // what the entry that starts the program at login runs
    std::string settingsFolder;   // Tavolin.ini and walllist.txt
    std::string generatedFolder;  // conv.bmp, wall.html and conv-span.bmp
    std::string autostartFolder;  // tavolin.desktop while the program starts at login
    bool besideExecutable = false;

    std::string SettingsFile() const;
    std::string ListFile() const;
    std::string ConvertedFile() const;
    std::string PageFile() const;
    std::string SpannedFile() const;
    std::string AutostartEntry() const;

    // Every file of the program in one folder, as a copy of its own keeps them (and tests do).
    static FileLocations AllIn(const std::string& executable, const std::string& folder,
                               const std::string& autostartFolder);
};

FileLocations DecideFileLocations(const LocationFacts& facts);

// Makes the folders of the program's own files that are missing, for the user alone (0700),
// with whichever of their parents are missing: nothing when they live beside the executable.
base::Status MakeProgramFolders(const FileLocations& locations);

}  // namespace settings
