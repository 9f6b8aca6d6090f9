#pragma once

#include <compare>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace base {

// True when anything exists at the path: a file, a folder, a device. An empty path is false.
// Symbolic links count when they lead somewhere.
bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);

struct DirEntry {
    std::string name;      // the name inside the folder
    std::string fullPath;  // folder + '/' + name
    bool isDirectory = false;  // links to folders count as folders
    bool isLink = false;       // a symbolic link, wherever it leads
};

// The folder's entries in the order the file system gives them, "." and ".." left out.
Result<std::vector<DirEntry>> ListDirectory(const std::string& folder);

// What a path leads to, whatever the name it is reached by: two paths name the same folder
// exactly when their identities are equal. None when the path leads nowhere.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> IdentityOf(const std::string& path);

// The running executable's full path, from /proc/self/exe; empty without /proc.
std::string ExecutablePath();
// The folder that holds the running executable, without a trailing slash.
std::string ExecutableDirectory();

// Whether the user running the program may make files in the folder.
bool IsWritableFolder(const std::string& folder);

// Makes the folder and whichever of its parents are missing, each with `mode` (as far as the
// umask lets it); folders that exist already are left as they are.
Status MakeFolders(const std::string& folder, unsigned mode);

// The user's home folder: $HOME, else the one the password database gives; empty when neither
// does.
std::string HomeFolder();

// `folder` joined with `name` by exactly one '/'.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace base
