/*
 * Walks a folder, keeps the paths whose names match the enabled types, and sorts them once in
 * collation order.
 */
#include "wallist/FolderScan.h"

#include "base/Collation.h"
#include "wallist/FolderWalk.h"
#include "wallist/WallpaperFile.h"

namespace wallist {

std::vector<std::string> ScanFolder(const std::string& folder, bool subfolders, const settings::FileTypes& types) {
    std::vector<std::string> found;
    WalkFolder(folder, subfolders, [&](const std::string& path) {
        if (IsWallpaperFile(path, types)) found.push_back(path);
    });
    base::SortInCollationOrder(found);
    return found;
}

}  // namespace wallist
