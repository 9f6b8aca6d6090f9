#include "base/ExistenceCheck.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>

#include "base/FileSystem.h"

namespace base {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

struct Name {
    size_t offset;
    size_t length;
    bool settled;
};

}  // namespace

const ExistenceCheck::Listing& ExistenceCheck::ListingOf(std::string_view folder) {
    if (m_last != nullptr && folder == m_lastFolder) return *m_last;
    std::string key(folder);
    auto found = m_folders.find(key);
    if (found == m_folders.end()) {
        auto listing = std::make_unique<Listing>();
        std::unique_ptr<DIR, DirCloser> dir(opendir(key.c_str()));
        // Nothing exists inside a folder that does not exist.
        listing->listed = dir != nullptr || errno == ENOENT || errno == ENOTDIR;
        if (dir) {
            // The names go into one block; the views are made once all are in and the block
            // no longer moves.
            std::vector<Name> names;
            while (const dirent* entry = readdir(dir.get())) {
                // A link must lead somewhere, and an unknown type may be anything: stat those.
                const bool settled = entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN;
                const size_t length = std::strlen(entry->d_name);
                names.push_back(Name{listing->names.size(), length, settled});
                listing->names.insert(listing->names.end(), entry->d_name, entry->d_name + length);
            }
            listing->entries.reserve(names.size());
            for (const Name& name : names) {
                listing->entries.emplace(std::string_view(listing->names.data() + name.offset, name.length),
                                         name.settled);
            }
        }
        found = m_folders.emplace(std::move(key), std::move(listing)).first;
    }
    m_lastFolder.assign(folder);
    m_last = found->second.get();
    return *m_last;
}

bool ExistenceCheck::Exists(const std::string& path) {
    m_thread.Check();
    if (m_statFirst > 0) {
        --m_statFirst;
        return PathExists(path);
    }
    const size_t slash = path.rfind('/');
    if (path.empty() || path.front() != '/' || slash == path.size() - 1) return PathExists(path);
    const std::string_view name = std::string_view(path).substr(slash + 1);
    if (name == "." || name == "..") return PathExists(path);
    const std::string_view folder = slash == 0 ? std::string_view("/") : std::string_view(path).substr(0, slash);
    // "a//b", "a/./b" or "a/../b" name their folder in ways the cache would keep apart.
    if (folder.find("//") != folder.npos || folder.find("/./") != folder.npos || folder.find("/../") != folder.npos ||
        folder.ends_with("/.") || folder.ends_with("/..")) {
        return PathExists(path);
    }
    const Listing& listing = ListingOf(folder);
    if (!listing.listed) return PathExists(path);
    auto entry = listing.entries.find(name);
    if (entry == listing.entries.end()) return false;
    return entry->second || PathExists(path);
}

}  // namespace base
