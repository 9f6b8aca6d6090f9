#pragma once

#include <string>
#include <utility>
#include <vector>

namespace watch {

// Long runs of one kind of list change, done in one pass over the list instead of one pass
// per change: a copy of ten thousand files into a folder whose list holds a hundred thousand
// entries would otherwise move the whole list ten thousand times. Each gives exactly the list
// (and selection) that the changes made one after another give.

// Removes, for each path in order, the first entry equal to it byte for byte (a path with no
// such entry removes nothing). `selection` follows its entry, and is -1 when that one goes.
// Returns the number of entries removed.
int RemoveFirstEqual(std::vector<std::string>& items, const std::vector<std::string>& paths, int& selection);

// Inserts the texts one after another, each at its index in the list as it is at that moment
// (0 to the list's size then). `selection` follows its entry.
void InsertInTurn(std::vector<std::string>& items, std::vector<std::pair<int, std::string>> insertions, int& selection);

}  // namespace watch
