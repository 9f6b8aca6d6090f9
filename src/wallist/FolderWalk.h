#pragma once

#include <functional>
#include <string>

namespace wallist {

// Walks a folder as the scan and the renewal do: entries in the order the file system gives
// them; with `subfolders`, a folder is walked at once, depth first, before the next entry,
// and every other entry (a file, or a folder without `subfolders`) goes to `visit` with its
// full path. Links to folders are followed, but each folder is entered at most once per walk,
// so a link back up the tree cannot loop. Kernel pseudo file systems (/proc, /sys, /dev …) are
// never entered, reached through a link or chosen as the folder. Names holding a line break
// cannot be stored in the list file and are passed over. A folder that cannot be read is
// passed over too.
void WalkFolder(const std::string& folder, bool subfolders, const std::function<void(const std::string&)>& visit);

}  // namespace wallist
