#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wallist {

// Reading walllist.txt: one full path a line (LF or CR LF), a leading byte-order mark left out.
// These read only the file and the folders it names, so any thread may call them.

// Hands `take` the entries whose paths exist (an empty line or a missing file is left out), in
// file order, as the file is read; a missing file is created empty first. False when the file
// cannot be read, even part way. `stop`, once set, cuts the checks short. The first
// `statFirst` entries are checked one by one before whole folders are read, so they come soon.
bool ForEachExistingEntry(const std::string& listFile, const std::atomic<bool>* stop, size_t statFirst,
                          const std::function<void(std::string&& entry)>& take);

// The entry a start at `index` most likely shows, found by reading the file only up to it: the
// index-th line that is not empty, if its file exists. It is the entry at `index` whenever no
// file named before it has gone; only loading the list can tell that, which is why this is a
// guess. None when the file ends before it, cannot be read, or the file it names is missing.
std::optional<std::string> PeekEntry(const std::string& listFile, int index);

// The same entries in one vector; none when the file cannot be read.
std::optional<std::vector<std::string>> ReadExistingEntries(const std::string& listFile);

}  // namespace wallist
