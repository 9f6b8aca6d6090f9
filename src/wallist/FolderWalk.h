#pragma once

#include <functional>
#include <string>

namespace wallist {

// Walks a folder as the scan and the renewal do: entries in the order the file system gives
// them; with `subfolders`, a folder is walked at once, depth first, before the next entry,
// and every other entry (a file, or a folder without `subfolders`) goes to `visit` with its
// full path. The walk keeps the rules of base::WalkTree, which the folder watcher keeps too:
// no kernel pseudo file systems, no link leading out of the folder, each folder entered once,
// no name holding a line break, unreadable folders passed over.
void WalkFolder(const std::string& folder, bool subfolders, const std::function<void(const std::string&)>& visit);

}  // namespace wallist
