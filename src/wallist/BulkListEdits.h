#pragma once

#include <string>
#include <utility>
#include <vector>

namespace wallist {

// Long runs of one kind of list change, done in one pass over the list instead of one pass
// per change: a copy of ten thousand files into a folder whose list holds a hundred thousand
// entries would otherwise move the whole list ten thousand times. Each gives exactly the list
// that the changes made one after another give, and says where the entries went so that a
// view's selection can follow them.

// Removes, for each path in order, the first entry equal to it byte for byte (a path with no
// such entry removes nothing). Returns the indices the removed entries had, in increasing order.
std::vector<int> RemoveFirstEqual(std::vector<std::string>& items, const std::vector<std::string>& paths);

// Inserts the texts one after another, each at its index in the list as it is at that moment
// (0 to the list's size then). Returns the indices the inserted texts have at the end, in
// increasing order.
std::vector<int> InsertInTurn(std::vector<std::string>& items, std::vector<std::pair<int, std::string>> insertions);

// Where the entry that stood at `oldIndex` stands after a removal that took the entries at
// `removed` (as RemoveFirstEqual returns them); -1 when it was one of them.
int IndexAfterRemoval(const std::vector<int>& removed, int oldIndex);
// The same after an insertion that put texts at `inserted` (as InsertInTurn returns them).
int IndexAfterInsertion(const std::vector<int>& inserted, int oldIndex);

}  // namespace wallist
