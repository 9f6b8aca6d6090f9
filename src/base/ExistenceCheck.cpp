#include "base/ExistenceCheck.h"

#include <dirent.h>

#include <cerrno>
#include <string_view>

#include "base/FileSystem.h"

namespace base {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

const ExistenceCheck::Listing& ExistenceCheck::ListingOf(const std::string& folder) {
    auto found = m_folders.find(folder);
    if (found != m_folders.end()) return found->second;
    Listing listing;
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    // Nothing exists inside a folder that does not exist.
    if (!dir && (errno == ENOENT || errno == ENOTDIR)) listing.emplace();
    if (dir) {
        listing.emplace();
        while (const dirent* entry = readdir(dir.get())) {
            // A link must lead somewhere, and an unknown type may be anything: stat those.
            bool settled = entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN;
            listing->emplace(entry->d_name, settled);
        }
    }
    return m_folders.emplace(folder, std::move(listing)).first->second;
}

bool ExistenceCheck::Exists(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (path.empty() || path.front() != '/' || slash == path.size() - 1) return PathExists(path);
    const std::string name = path.substr(slash + 1);
    if (name == "." || name == "..") return PathExists(path);
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    // "a//b", "a/./b" or "a/../b" name their folder in ways the cache would keep apart.
    std::string_view f = folder;
    if (f.find("//") != f.npos || f.find("/./") != f.npos || f.find("/../") != f.npos || f.ends_with("/.") ||
        f.ends_with("/..")) {
        return PathExists(path);
    }
    const Listing& listing = ListingOf(folder);
    if (!listing) return PathExists(path);
    auto entry = listing->find(name);
    if (entry == listing->end()) return false;
    return entry->second || PathExists(path);
}

}  // namespace base
