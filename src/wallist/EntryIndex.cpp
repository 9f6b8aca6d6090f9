/*
 * Keeps a sorted vector of the std::hash values of the entries, one per entry with duplicates
 * included, so MayHold is a binary search.
 */
#include "wallist/EntryIndex.h"

#include <algorithm>
#include <functional>

namespace wallist {

std::uint64_t EntryIndex::HashOf(const std::string& text) { return std::hash<std::string>{}(text); }

void EntryIndex::Reset(const std::vector<std::string>& entries) {
    m_hashes.clear();
    AddFrom(entries, 0);
}

void EntryIndex::AddFrom(const std::vector<std::string>& entries, std::size_t first) {
    const std::size_t known = m_hashes.size();
    m_hashes.reserve(known + entries.size() - first);
    for (std::size_t i = first; i < entries.size(); ++i) m_hashes.push_back(HashOf(entries[i]));
    // Only the appended hashes are sorted, then merged with the already sorted old part, instead
    // of sorting the whole vector again.
    const auto added = m_hashes.begin() + static_cast<std::ptrdiff_t>(known);
    std::sort(added, m_hashes.end());
    std::inplace_merge(m_hashes.begin(), added, m_hashes.end());
}

void EntryIndex::Add(const std::string& entry) {
    const std::uint64_t hash = HashOf(entry);
    // upper_bound puts an equal hash after those already there, keeping the order.
    m_hashes.insert(std::upper_bound(m_hashes.begin(), m_hashes.end(), hash), hash);
}

void EntryIndex::Remove(const std::string& entry) {
    const auto at = std::lower_bound(m_hashes.begin(), m_hashes.end(), HashOf(entry));
    // Only one copy of the hash goes, since another entry may share it.
    if (at != m_hashes.end() && *at == HashOf(entry)) m_hashes.erase(at);
}

bool EntryIndex::MayHold(const std::string& text) const {
    return std::binary_search(m_hashes.begin(), m_hashes.end(), HashOf(text));
}

}  // namespace wallist
