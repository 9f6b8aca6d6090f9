#include "wallist/FolderWalk.h"

#include <set>

#include "base/FileSystem.h"
#include "base/PseudoFileSystem.h"

namespace wallist {

namespace {

class Walk {
public:
    Walk(bool subfolders, const std::function<void(const std::string&)>& visit)
        : m_subfolders(subfolders), m_visit(visit) {}

    void Folder(const std::string& folder) {
        std::optional<base::FileIdentity> identity = base::IdentityOf(folder);
        if (identity && !m_entered.insert(*identity).second) return;
        if (base::IsKernelPseudoFileSystem(folder)) return;
        base::Result<std::vector<base::DirEntry>> entries = base::ListDirectory(folder);
        if (!entries) return;
        for (const base::DirEntry& entry : entries.Value()) {
            if (entry.name.find_first_of("\r\n") != std::string::npos) continue;
            if (m_subfolders && entry.isDirectory) {
                Folder(entry.fullPath);
            } else {
                m_visit(entry.fullPath);
            }
        }
    }

private:
    bool m_subfolders;
    const std::function<void(const std::string&)>& m_visit;
    std::set<base::FileIdentity> m_entered;
};

}  // namespace

void WalkFolder(const std::string& folder, bool subfolders, const std::function<void(const std::string&)>& visit) {
    Walk(subfolders, visit).Folder(folder);
}

}  // namespace wallist
