/*
 * Works out where the program's files live from facts gathered at start, and makes the folders
 * they need. DecideFileLocations resolves the config folder first, because the autostart folder
 * sits under it in either outcome. It then picks between the executable's folder and per-user
 * config and cache folders. Each path getter joins a fixed file name onto the chosen folder.
 * MakeProgramFolders creates the per-user folders.
 */
#include "settings/FileLocations.h"

#include "base/FileSystem.h"
#include "res/Texts.h"

namespace settings {

namespace {

constexpr const char* kProgramFolder = "tavolin";
constexpr const char* kAutostartEntryName = "tavolin.desktop";
constexpr unsigned kUserOnly = 0700;

// An XDG base folder: the variable's value when it is an absolute path, else the default
// under the home folder (the base directory rules ignore relative values).
std::string BaseFolder(const std::string& variable, const std::string& home, const char* underHome) {
    // For example, a configHome of "/srv/conf" is used as it is, while "conf" or an empty value
    // falls back to the home folder joined with ".config".
    if (!variable.empty() && variable[0] == '/') return variable;
    return base::JoinPath(home, underHome);
}

}  // namespace

std::string FileLocations::SettingsFile() const { return base::JoinPath(settingsFolder, res::text::kSettingsFile); }
std::string FileLocations::ListFile() const { return base::JoinPath(settingsFolder, res::text::kListFile); }
std::string FileLocations::ConvertedFile() const { return base::JoinPath(generatedFolder, res::text::kConvertedFile); }
std::string FileLocations::PageFile() const { return base::JoinPath(generatedFolder, res::text::kPageFile); }
std::string FileLocations::SpannedFile() const { return base::JoinPath(generatedFolder, res::text::kSpannedFile); }
std::string FileLocations::AutostartEntry() const { return base::JoinPath(autostartFolder, kAutostartEntryName); }

FileLocations FileLocations::AllIn(const std::string& executable, const std::string& folder,
                                   const std::string& autostartFolder) {
    // Settings and generated files share the one folder, and besideExecutable true makes
    // MakeProgramFolders do nothing.
    return FileLocations{executable, folder, folder, autostartFolder, true};
}

FileLocations DecideFileLocations(const LocationFacts& facts) {
    const std::string config = BaseFolder(facts.configHome, facts.home, ".config");
    const std::string autostart = base::JoinPath(config, "autostart");
    // A Tavolin.ini beside the executable decides alone. Otherwise a writable folder counts only
    // when the program does not run from an installed tree.
    if (facts.settingsBesideExecutable || (facts.executableFolderWritable && !facts.installedTree)) {
        return FileLocations::AllIn(facts.executable, facts.executableFolder, autostart);
    }
    const std::string cache = BaseFolder(facts.cacheHome, facts.home, ".cache");
    return FileLocations{facts.executable, base::JoinPath(config, kProgramFolder), base::JoinPath(cache, kProgramFolder),
                         autostart, false};
}

base::Status MakeProgramFolders(const FileLocations& locations) {
    if (locations.besideExecutable) return {};
    // The settings folder comes first. If making it fails, its status is returned and the
    // generated folder is not attempted.
    if (base::Status made = base::MakeFolders(locations.settingsFolder, kUserOnly); !made) return made;
    return base::MakeFolders(locations.generatedFolder, kUserOnly);
}

}  // namespace settings
