#pragma once

#include <functional>
#include <string>

namespace base {

// One name a tree walk met.
struct WalkedName {
    std::string fullPath;      // the top folder joined with relativePath
    std::string relativePath;  // below the top folder, '/' between levels; "" for the top itself
};

// Whether the walk lists the entries of a folder it has entered.
enum class LookInside { Yes, No };
// Whether the walk enters subfolders, or meets them as names like files.
enum class Subfolders { Enter, AsNames };

// What a walk does with what it meets. `folder` is called for each folder the walk enters, the
// one it starts from first, and says whether its entries are listed; `name` for every other
// entry: a file, or a subfolder when subfolders are met as names.
struct TreeVisitor {
    std::function<LookInside(const WalkedName&)> folder;
    std::function<void(const WalkedName&)> name;
};

// Walks the tree of the folder `top`, starting at its subfolder `start` ("" for the top
// itself), depth first: the entries of a folder in the order the file system gives them, and
// with Subfolders::Enter a subfolder at once, before the next entry. The list's scan and the
// folder watcher both walk this way, so they agree on what the tree holds:
// - kernel pseudo file systems (/proc, /sys, /dev …) are never entered, whether chosen as the
//   top, mounted inside it or reached through a link;
// - a link to a folder is followed only when it leads to a folder inside the top: nothing
//   outside the top is walked;
// - each folder is entered at most once per walk, so a link back up the tree cannot loop (a
//   walk from a subfolder counts the folders above it as entered);
// - a name holding a line break cannot be kept in the list file: it is passed over, and so is
//   a folder of such a name with everything below it;
// - a folder that cannot be read, or that is no longer there, is passed over.
// Folders that may not be entered are passed over entirely: they are not met as names either.
void WalkTree(const std::string& top, const std::string& start, Subfolders subfolders, const TreeVisitor& visitor);

}  // namespace base
