#pragma once

#include <string>
#include <vector>

#include "settings/Settings.h"
#include "wallist/WallpaperList.h"

namespace watch {

// What a renewal did to the list.
struct RenewalResult {
    // The list file could not be read: nothing was changed.
    bool unreadable = false;
    // The files added, in the order the folder gave them, and the lines removed, in file order.
    std::vector<std::string> added;
    std::vector<std::string> removed;
    // New files AddlistStyle could not place: one message each.
    int addStyleErrors = 0;
};

// Brings the list up to date with the folder in one pass. The list file is the old list: a
// line whose file is gone, or whose type is no longer enabled, is removed (the first entry
// with exactly that text; names are case-sensitive here); the folder's wallpapers that the file
// does not name are added where AddlistStyle puts them. Subfolders count by SUBFOLDER; the
// folder is WallDir. The caller saves the list.
RenewalResult RenewList(wallist::WallpaperList& list, const settings::Settings& settings);

}  // namespace watch
