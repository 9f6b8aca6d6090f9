#pragma once

#include <filesystem>

namespace bench {

// Where the picture stands in the list, and the entry the start shows with it.
enum class StartEntry { First, Last };

// The program's folder: its own copy of the executable (the program keeps its files beside
// it), the settings and the list. The other entries are empty files in a subfolder.
std::filesystem::path MakeProgramFolder(const std::filesystem::path& executable, const std::filesystem::path& image,
                                        int entries, StartEntry start = StartEntry::First);

}  // namespace bench
