#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Result.h"
#include "ui/Window.h"

namespace ui {

// What each window kind maps to (the class that models it, the mirror that shows it), filled
// by registrations from the files that define them. A kind that two registrations claim maps to
// nothing, so neither silently wins.
template <typename Entry>
class KindTable {
public:
    void Add(WindowKind kind, Entry entry) {
        if (!m_entries.emplace(kind, entry).second) m_claimedTwice.insert(kind);
    }

    // The kind's entry, or why it has none; `what` names an entry in the message ("mirror").
    [[nodiscard]] base::Result<Entry> Find(WindowKind kind, const std::string& what) const {
        const std::string number = std::to_string(static_cast<int>(kind));
        if (m_claimedTwice.contains(kind)) return base::Error{"two files register a " + what + " for window kind " + number};
        auto it = m_entries.find(kind);
        if (it == m_entries.end()) return base::Error{"no " + what + " is registered for window kind " + number};
        return it->second;
    }

    // The kinds with an entry, in the enumeration's order.
    std::vector<WindowKind> Kinds() const {
        std::vector<WindowKind> kinds;
        for (const auto& [kind, entry] : m_entries) {
            if (!m_claimedTwice.contains(kind)) kinds.push_back(kind);
        }
        return kinds;
    }

private:
    std::map<WindowKind, Entry> m_entries;
    std::set<WindowKind> m_claimedTwice;
};

}  // namespace ui
