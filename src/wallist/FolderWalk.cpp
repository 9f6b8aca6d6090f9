/*
 * Adapts base::WalkTree to a single callback: each folder the walk reaches is entered, and every
 * other entry's full path goes to `visit`.
 */
#include "wallist/FolderWalk.h"

#include "base/TreeWalk.h"

namespace wallist {

void WalkFolder(const std::string& folder, bool subfolders, const std::function<void(const std::string&)>& visit) {
    const base::TreeVisitor visitor{
        .folder = [](const base::WalkedName&) { return base::LookInside::Yes; },
        .name = [&](const base::WalkedName& entry) { visit(entry.fullPath); },
    };
    // AsNames hands subfolders to `visit` as names instead of entering them.
    base::WalkTree(folder, "", subfolders ? base::Subfolders::Enter : base::Subfolders::AsNames, visitor);
}

}  // namespace wallist
