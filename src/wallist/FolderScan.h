#pragma once

#include <string>
#include <vector>

#include "settings/FileTypes.h"

namespace wallist {

// The wallpapers of `folder` (with `subfolders`, of every folder below it too, as WalkFolder
// walks them), in the list's sorted order: the list a folder registration makes, as sorted
// insertion one by one into an empty list would give it.
std::vector<std::string> ScanFolder(const std::string& folder, bool subfolders, const settings::FileTypes& types);

}  // namespace wallist
