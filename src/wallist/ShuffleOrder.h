#pragma once

#include <functional>
#include <vector>

namespace wallist {

// The order a shuffle of `count` entries puts them in, as indices of the entries before it.
// The shuffle draws one value for each of m = count, count - 1, ..., 1 and moves the entry at
// (value mod m) among those not yet drawn (kept in their order) behind those drawn before.
// Computed in O(n log n) without moving entries one by one.
std::vector<int> ShuffleOrder(int count, const std::function<int()>& draw);

}  // namespace wallist
