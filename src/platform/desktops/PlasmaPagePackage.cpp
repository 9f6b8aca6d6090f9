/*
 * Locates the XDG data folders and makes sure the page plugin package sits in one of them where
 * Plasma looks for wallpaper packages. ReadDataFolders builds the user folder and the system
 * folder list from the environment. ProvidePlasmaPagePackage uses that list to decide whether a
 * system copy is enough or the user's copy must be written. WritePackage then rewrites only the
 * files whose content differs from the program's own.
 */
#include "platform/desktops/PlasmaPagePackage.h"

#include <cstdlib>

#include "base/FileSystem.h"
#include "base/TextFile.h"

namespace desktops {

namespace {

std::string PackageFolder(const std::string& dataFolder) {
    return base::JoinPath(base::JoinPath(dataFolder, "plasma/wallpapers"), kPlasmaPagePlugin);
}

// Only metadata.json is checked for presence to decide that a folder holds the package.
bool HoldsPackage(const std::string& packageFolder) {
    return base::PathExists(base::JoinPath(packageFolder, "metadata.json"));
}

base::Status WritePackage(const std::string& packageFolder) {
    for (const PackageFile& file : PlasmaPagePackageFiles()) {
        const std::string path = base::JoinPath(packageFolder, file.path);
        base::Result<std::string> present = base::ReadFile(path);
        // Files that already have the right content are left untouched, so an up-to-date copy
        // costs only reads.
        if (present && present.Value() == file.content) continue;
        // The parent is everything before the last '/', which is the package folder itself for a
        // top-level file.
        if (base::Status made = base::MakeFolders(path.substr(0, path.rfind('/')), 0755); !made) return made;
        if (base::Status written = base::ReplaceFile(path, std::string(file.content)); !written) {
            return written;
        }
    }
    return {};
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

DataFolders ReadDataFolders() {
    DataFolders folders;
    folders.user = Variable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, just like an unset one.
    if (folders.user.empty() || folders.user[0] != '/') folders.user = Variable("HOME") + "/.local/share";
    std::string system = Variable("XDG_DATA_DIRS");
    if (system.empty()) system = "/usr/local/share:/usr/share";
    // Because the loop runs while start <= size, the last segment is taken too, and empty or
    // relative entries are dropped. For example, "a:/usr/share::" yields only /usr/share.
    for (std::size_t start = 0; start <= system.size();) {
        const std::size_t colon = std::min(system.find(':', start), system.size());
        if (colon > start && system[start] == '/') folders.system.push_back(system.substr(start, colon - start));
        start = colon + 1;
    }
    return folders;
}

base::Status ProvidePlasmaPagePackage(const DataFolders& folders) {
    const std::string userCopy = PackageFolder(folders.user);
    // A user copy that exists is always brought up to date. Only when there is no user copy does a
    // system copy make writing unnecessary.
    if (!HoldsPackage(userCopy)) {
        for (const std::string& system : folders.system) {
            if (HoldsPackage(PackageFolder(system))) return {};
        }
    }
    base::Status written = WritePackage(userCopy);
    if (!written) return base::Error{"Cannot install the page wallpaper plugin: " + written.GetError().message};
    return {};
}

}  // namespace desktops
