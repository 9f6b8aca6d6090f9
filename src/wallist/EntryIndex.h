#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wallist {

// Which texts a list may hold, for telling at once that a path is not listed without reading
// the whole list: the hashes of the texts it holds, in order, one for each entry. A hash it
// knows may still belong to another text, so a "maybe" is settled by looking at the entries
// themselves. It keeps no copy of the texts, only one number each.
class EntryIndex {
public:
    void Reset(const std::vector<std::string>& entries);
    void Add(const std::string& entry);
    // Many at once, in one pass over the index: the entries from `first` on.
    void AddFrom(const std::vector<std::string>& entries, std::size_t first);
    void Remove(const std::string& entry);
    // False when no entry is `text`; true when one may be.
    bool MayHold(const std::string& text) const;

private:
    static std::uint64_t HashOf(const std::string& text);

    std::vector<std::uint64_t> m_hashes;  // sorted
};

}  // namespace wallist
