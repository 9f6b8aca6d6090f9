#include "base/PseudoFileSystem.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>

namespace base {

namespace {

// devtmpfs reports the magic number of tmpfs; only the mount table tells the two apart.
bool IsDevtmpfs(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) return false;
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    while (std::getline(mounts, line)) {
        // "36 25 0:5 / /dev rw,nosuid - devtmpfs udev rw,…": the third field is major:minor,
        // the type follows the " - " separator.
        std::istringstream fields(line);
        std::string id, parent, device;
        fields >> id >> parent >> device;
        unsigned major = 0, minor = 0;
        char colon = 0;
        std::istringstream numbers(device);
        if (!(numbers >> major >> colon >> minor) || colon != ':') continue;
        if (makedev(major, minor) != info.st_dev) continue;
        size_t separator = line.find(" - ");
        if (separator == std::string::npos) continue;
        std::istringstream rest(line.substr(separator + 3));
        std::string type;
        rest >> type;
        return type == "devtmpfs";
    }
    return false;
}

}  // namespace

bool IsKernelPseudoFileSystem(const std::string& folder) {
    struct statfs fs {};
    if (statfs(folder.c_str(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case PROC_SUPER_MAGIC:
        case SYSFS_MAGIC:
        case CGROUP_SUPER_MAGIC:
        case CGROUP2_SUPER_MAGIC:
        case DEBUGFS_MAGIC:
        case TRACEFS_MAGIC:
        case SECURITYFS_MAGIC:
        case PSTOREFS_MAGIC:
        case BPF_FS_MAGIC:
        case DEVPTS_SUPER_MAGIC:
        case BINFMTFS_MAGIC:
        case SELINUX_MAGIC:
        case SMACK_MAGIC:
        case NSFS_MAGIC:
        case EFIVARFS_MAGIC: return true;
        case TMPFS_MAGIC: return IsDevtmpfs(folder);
        default: return false;
    }
}

}  // namespace base
