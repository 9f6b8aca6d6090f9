#pragma once

#include <string>

namespace base {

// Whether the folder lies on one of the kernel's pseudo file systems (proc, sysfs, devtmpfs,
// cgroup, debugfs, tracefs …): folders that hold no pictures, whose contents change by the
// moment and can be endless (/proc/<pid>/task/…). A walk for wallpapers never enters them.
bool IsKernelPseudoFileSystem(const std::string& folder);

}  // namespace base
