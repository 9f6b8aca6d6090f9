#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/ThreadChecker.h"

namespace base {

// Answers "does anything exist at this path?" for many paths at once, as PathExists would, but
// with one read of each folder instead of one stat per path: the folder's names are read once
// and looked up. Paths a folder listing cannot settle (links, which must lead somewhere; names
// of unknown type; relative or odd paths; folders that cannot be listed) are stat'ed. For a
// list of 100 000 files in a thousand folders that is a thousand directory reads. A list
// keeps the entries of one folder together, so the folder last looked at is tried first, and
// a folder's names are kept in one block of memory, not one allocation each.
// It belongs to the thread that made it (checked); the answers are as of the first look at
// each folder.
class ExistenceCheck {
public:
    // The first `statFirst` answers come from stat alone: listing a large folder costs more
    // than a few stats, and a caller that wants its first answers soon (the list loader,
    // whose first entries hold the start-up wallpaper) should not wait for it.
    explicit ExistenceCheck(size_t statFirst = 0) : m_statFirst(statFirst) {}

    bool Exists(const std::string& path);

private:
    // The names of a folder, each settled by the listing (true) or needing a stat (false).
    struct Listing {
        bool listed = false;  // false: the folder could not be listed
        std::vector<char> names;
        std::unordered_map<std::string_view, bool> entries;  // views into `names`
    };
    const Listing& ListingOf(std::string_view folder);

    size_t m_statFirst;
    std::unordered_map<std::string, std::unique_ptr<Listing>> m_folders;
    std::string m_lastFolder;
    const Listing* m_last = nullptr;
    ThreadChecker m_thread;
};

}  // namespace base
