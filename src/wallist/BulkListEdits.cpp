#include "wallist/BulkListEdits.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace wallist {

// Removing the first equal entry for each path in turn removes, per distinct text, its first
// occurrences as many times as the text is asked for: removals do not reorder what stays.
std::vector<int> RemoveFirstEqual(std::vector<std::string>& items, const std::vector<std::string>& paths) {
    std::unordered_map<std::string_view, int> wanted;
    for (const std::string& path : paths) ++wanted[path];
    std::vector<std::string> kept;
    kept.reserve(items.size());
    std::vector<int> removed;
    for (size_t index = 0; index < items.size(); ++index) {
        auto it = wanted.find(items[index]);
        if (it != wanted.end() && it->second > 0) {
            --it->second;
            removed.push_back(static_cast<int>(index));
            continue;
        }
        kept.push_back(std::move(items[index]));
    }
    items = std::move(kept);
    return removed;
}

namespace {

// Free slots of the final list, counted with a Fenwick tree so that "the n-th free slot" is
// found in logarithmic time.
class FreeSlots {
public:
    explicit FreeSlots(size_t size) : m_tree(size + 1, 0) {
        for (size_t i = 1; i <= size; ++i) {
            m_tree[i] += 1;
            size_t parent = i + (i & (~i + 1));
            if (parent <= size) m_tree[parent] += m_tree[i];
        }
        m_top = 1;
        while (m_top * 2 <= size) m_top *= 2;
    }
    // Takes the free slot with `rank` free slots before it.
    size_t Take(int rank) {
        size_t position = 0;
        int remaining = rank;
        for (size_t step = m_top; step > 0; step /= 2) {
            if (position + step < m_tree.size() && m_tree[position + step] <= remaining) {
                position += step;
                remaining -= m_tree[position];
            }
        }
        for (size_t i = position + 1; i < m_tree.size(); i += i & (~i + 1)) --m_tree[i];
        return position;
    }

private:
    std::vector<int> m_tree;
    size_t m_top = 1;
};

}  // namespace

// The last insertion's index is its final one; taking that slot away, the one before it finds
// its final slot among the free ones the same way, and so on back to the first. The entries
// that were there before fill the slots left, in their order.
std::vector<int> InsertInTurn(std::vector<std::string>& items, std::vector<std::pair<int, std::string>> insertions) {
    std::vector<int> inserted;
    if (insertions.empty()) return inserted;
    size_t total = items.size() + insertions.size();
    FreeSlots slots(total);
    std::vector<std::string> result(total);
    std::vector<bool> taken(total, false);
    for (size_t i = insertions.size(); i-- > 0;) {
        size_t slot = slots.Take(insertions[i].first);
        result[slot] = std::move(insertions[i].second);
        taken[slot] = true;
    }
    size_t slot = 0;
    for (size_t index = 0; index < items.size(); ++index, ++slot) {
        while (taken[slot]) ++slot;
        result[slot] = std::move(items[index]);
    }
    for (size_t i = 0; i < total; ++i) {
        if (taken[i]) inserted.push_back(static_cast<int>(i));
    }
    items = std::move(result);
    return inserted;
}

int IndexAfterRemoval(const std::vector<int>& removed, int oldIndex) {
    auto at = std::lower_bound(removed.begin(), removed.end(), oldIndex);
    if (at != removed.end() && *at == oldIndex) return -1;
    return oldIndex - static_cast<int>(at - removed.begin());
}

// The entries that were there fill the slots the inserted texts left, in their order: each
// inserted text at or before an entry's slot moves it one further.
int IndexAfterInsertion(const std::vector<int>& inserted, int oldIndex) {
    int index = oldIndex;
    for (int slot : inserted) {
        if (slot > index) break;
        ++index;
    }
    return index;
}

}  // namespace wallist
