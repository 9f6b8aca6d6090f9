#pragma once

#include <array>
#include <string>

namespace page {

// Where the page program may be, in the order it is looked for: beside the executable (a build
// folder, a copy of the program in a folder of its own), then where the install rules put it,
// reached from the executable's folder by the relative path between the two, so an installed
// tree works under any prefix and wherever it is unpacked.
std::array<std::string, 2> PageProgramCandidates(const std::string& executableDirectory);

// The first candidate that is an executable file; the first candidate when none is, so a
// missing page program is reported where a build puts it.
std::string FindPageProgram(const std::string& executableDirectory);

// Whether the program runs from an installed tree: its page program is where the install rules
// put it, not beside the executable.
bool RunsFromInstalledTree(const std::string& executableDirectory);

}  // namespace page
