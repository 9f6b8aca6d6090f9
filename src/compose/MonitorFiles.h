#pragma once

#include <string>

namespace compose {

// The file a conversion for monitor `index` (0: the primary) writes: `file` itself for the
// primary, so one monitor keeps conv.bmp; for the others the number of the monitor (2, 3 …)
// joined to the name before its extension, conv-2.bmp.
std::string MonitorFile(const std::string& file, int index);

}  // namespace compose
