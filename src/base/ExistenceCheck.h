#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace base {

// Answers "does anything exist at this path?" for many paths at once, as PathExists would, but
// with one read of each folder instead of one stat per path: the folder's names are read once
// and looked up. Paths a folder listing cannot settle (links, which must lead somewhere; names
// of unknown type; relative or odd paths; folders that cannot be listed) are stat'ed. For a
// list of 100 000 files in a thousand folders that is a thousand directory reads.
// One thread at a time; the answers are as of the first look at each folder.
class ExistenceCheck {
public:
    bool Exists(const std::string& path);

private:
    // The names of a folder that are settled by the listing (true) or need a stat (false);
    // none when the folder could not be listed.
    using Listing = std::optional<std::unordered_map<std::string, bool>>;
    const Listing& ListingOf(const std::string& folder);

    std::unordered_map<std::string, Listing> m_folders;
};

}  // namespace base
