/*
 * Checks each list-file line against the disk and the enabled types, removing the first equal
 * entry for each line that fails, then adds the folder's wallpapers that no kept line names. An
 * unreadable file stops it before anything changes.
 */
#include "watch/ListRenewal.h"

#include <optional>
#include <unordered_set>

#include "base/ExistenceCheck.h"
#include "wallist/FolderWalk.h"
#include "wallist/WallpaperFile.h"

namespace watch {

RenewalResult RenewList(wallist::WallpaperList& list, const settings::Settings& settings) {
    RenewalResult result;
    std::optional<std::vector<std::string>> lines = list.ReadListFile();
    if (!lines) {
        result.unreadable = true;
        return result;
    }
    const settings::FileTypes types = settings.EnabledFileTypes();
    std::unordered_set<std::string> knownPaths;
    base::ExistenceCheck check;
    for (std::string& line : *lines) {
        if (!check.Exists(line) || !wallist::IsWallpaperFile(line, types)) {
            // This runs before the line is moved from. A line written twice removes one entry each
            // time.
            list.RemoveEntry(line);
            result.removed.push_back(std::move(line));
        } else {
            knownPaths.insert(std::move(line));
        }
    }
    wallist::WalkFolder(settings.WallDir, settings.SUBFOLDER != 0, [&](const std::string& path) {
        // The set matches exact bytes. With lines a.jpg (present) and b.jpg (gone) and a folder
        // holding a.jpg and c.jpg, removed is b.jpg and added is c.jpg.
        if (!wallist::IsWallpaperFile(path, types) || knownPaths.contains(path)) return;
        result.added.push_back(path);
        if (list.AddToList(path, settings.AddlistStyle) == wallist::AddResult::StyleError) ++result.addStyleErrors;
    });
    return result;
}

}  // namespace watch
