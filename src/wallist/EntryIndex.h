#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace wallist {

// Which texts a list may hold, for telling at once that a path is not listed without reading
// the whole list: a count for each hash of the texts it holds. A hash it knows may still
// belong to another text, so a "maybe" is settled by looking at the entries themselves. It
// keeps no copy of the texts, only one small number each.
class EntryIndex {
public:
    void Reset(const std::vector<std::string>& entries);
    void Add(const std::string& entry);
    void Remove(const std::string& entry);
    // False when no entry is `text`; true when one may be.
    bool MayHold(const std::string& text) const;

private:
    static std::size_t HashOf(const std::string& text);

    std::unordered_map<std::size_t, std::uint32_t> m_counts;
};

}  // namespace wallist
