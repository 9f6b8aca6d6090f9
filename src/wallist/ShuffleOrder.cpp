#include "wallist/ShuffleOrder.h"

namespace wallist {

namespace {

// Counts which of the original positions are still undrawn, and finds the k-th of them.
class RemainingPositions {
public:
    explicit RemainingPositions(int count) : m_tree(count + 1, 0), m_count(count) {
        for (int i = 1; i <= count; ++i) {
            m_tree[i] += 1;
            int parent = i + (i & -i);
            if (parent <= count) m_tree[parent] += m_tree[i];
        }
        m_highBit = 1;
        while (m_highBit * 2 <= count) m_highBit *= 2;
    }

    // The position of the k-th (0-based) undrawn entry.
    int Find(int k) const {
        int position = 0;
        for (int step = m_highBit; step > 0; step /= 2) {
            int next = position + step;
            if (next <= m_count && m_tree[next] <= k) {
                position = next;
                k -= m_tree[next];
            }
        }
        return position;  // 1-based position - 1
    }

    void Remove(int position) {
        for (int i = position + 1; i <= m_count; i += i & -i) m_tree[i] -= 1;
    }

private:
    std::vector<int> m_tree;
    int m_count;
    int m_highBit = 1;
};

}  // namespace

std::vector<int> ShuffleOrder(int count, const std::function<int()>& draw) {
    std::vector<int> order;
    if (count <= 0) return order;
    order.reserve(count);
    RemainingPositions remaining(count);
    for (int m = count; m >= 1; --m) {
        int position = remaining.Find(draw() % m);
        remaining.Remove(position);
        order.push_back(position);
    }
    return order;
}

}  // namespace wallist
