#include "base/TreeWalk.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/FileSystem.h"
#include "base/PseudoFileSystem.h"

namespace base {

namespace {

bool HoldsLineBreak(const std::string& name) { return name.find_first_of("\r\n") != std::string::npos; }

std::string JoinRelative(const std::string& relative, const std::string& name) {
    return relative.empty() ? name : relative + "/" + name;
}

// The path with every link on the way resolved; empty when it leads nowhere.
std::string RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

class Walk {
public:
    Walk(const std::string& top, Subfolders subfolders, const TreeVisitor& visitor)
        : m_realTop(RealPath(top)), m_subfolders(subfolders), m_visitor(visitor) {}

    // Enters the folder when the rules let it. `parentDevice` is the device of the folder it
    // was met in; none for the folder the walk starts from.
    void Folder(const WalkedName& folder, bool reachedByLink, std::optional<unsigned long long> parentDevice) {
        const std::optional<FileIdentity> identity = IdentityOf(folder.fullPath);
        if (!identity || !m_entered.insert(*identity).second) return;
        if (reachedByLink && !LeadsInside(folder.fullPath)) return;
        // Another file system begins only where the device changes: the mount table is read
        // there, not at every folder.
        if (parentDevice != identity->device && IsKernelPseudoFileSystem(folder.fullPath)) return;
        if (m_visitor.folder(folder) == LookInside::No) return;
        Result<std::vector<DirEntry>> entries = ListDirectory(folder.fullPath);
        if (!entries) return;
        for (const DirEntry& entry : entries.Value()) {
            if (HoldsLineBreak(entry.name)) continue;
            const WalkedName named{entry.fullPath, JoinRelative(folder.relativePath, entry.name)};
            if (entry.isDirectory && m_subfolders == Subfolders::Enter) {
                Folder(named, entry.isLink, identity->device);
            } else {
                m_visitor.name(named);
            }
        }
    }

    // A walk from a subfolder is a part of the walk of the top: the folders above it count as
    // entered, so a link back up to one of them is the loop it would be in the whole walk.
    void EnterAncestors(const std::string& top, const std::string& start) {
        std::string folder = top;
        for (size_t slash = start.find('/'); ; slash = start.find('/', slash + 1)) {
            if (std::optional<FileIdentity> identity = IdentityOf(folder)) m_entered.insert(*identity);
            if (slash == std::string::npos) return;
            folder = JoinPath(top, start.substr(0, slash));
        }
    }

private:
    bool LeadsInside(const std::string& path) const {
        if (m_realTop.empty()) return false;
        const std::string real = RealPath(path);
        if (real.empty()) return false;
        if (m_realTop == "/") return true;
        return real == m_realTop || real.starts_with(m_realTop + "/");
    }

    std::string m_realTop;  // empty when the top leads nowhere
    Subfolders m_subfolders;
    const TreeVisitor& m_visitor;
    std::set<FileIdentity> m_entered;
};

}  // namespace

void WalkTree(const std::string& top, const std::string& start, Subfolders subfolders, const TreeVisitor& visitor) {
    if (HoldsLineBreak(start)) return;
    // A subfolder to start from was met by name, and any part of it may be a link.
    const bool mayLeadOut = !start.empty();
    const WalkedName first{start.empty() ? top : JoinPath(top, start), start};
    Walk walk(top, subfolders, visitor);
    if (!start.empty()) walk.EnterAncestors(top, start);
    walk.Folder(first, mayLeadOut, std::nullopt);
}

}  // namespace base
