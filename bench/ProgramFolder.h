#pragma once

#include <filesystem>

namespace bench {

// The program's folder: its own copy of the executable (the program keeps its files beside
// it), the settings and the list. Entries after the first are empty files in a subfolder.
std::filesystem::path MakeProgramFolder(const std::filesystem::path& executable, const std::filesystem::path& image,
                                        int entries);

}  // namespace bench
