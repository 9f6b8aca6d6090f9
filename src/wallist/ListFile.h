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

// The same entries in one vector; none when the file cannot be read.
std::optional<std::vector<std::string>> ReadExistingEntries(const std::string& listFile);

}  // namespace wallist
