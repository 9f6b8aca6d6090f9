#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "base/Result.h"

namespace desktops {

// Runs a program found on PATH with exactly these arguments (argv[0] first; no shell sees
// them) and waits for it to end, at most `limit`. Fails when it cannot be started, ends with a
// status other than 0, or is still running at the limit; a program still running is left to
// run (it may have become the desktop itself).
base::Status RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

}  // namespace desktops
