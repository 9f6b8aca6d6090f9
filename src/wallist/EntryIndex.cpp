#include "wallist/EntryIndex.h"

#include <functional>

namespace wallist {

std::size_t EntryIndex::HashOf(const std::string& text) { return std::hash<std::string>{}(text); }

void EntryIndex::Reset(const std::vector<std::string>& entries) {
    m_counts.clear();
    m_counts.reserve(entries.size());
    for (const std::string& entry : entries) Add(entry);
}

void EntryIndex::Add(const std::string& entry) { ++m_counts[HashOf(entry)]; }

void EntryIndex::Remove(const std::string& entry) {
    auto it = m_counts.find(HashOf(entry));
    if (it == m_counts.end()) return;
    if (--it->second == 0) m_counts.erase(it);
}

bool EntryIndex::MayHold(const std::string& text) const { return m_counts.contains(HashOf(text)); }

}  // namespace wallist
