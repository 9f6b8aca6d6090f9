/*
 * Wraps POSIX calls for the program's file handling: stat-based tests, directory listing, locating
 * the executable, making folders, finding the home folder, joining paths and identifying files.
 * Listing reads entries with readdir and fills each entry's kind from d_type, asking stat or lstat
 * only when the type is unknown or a link. Failures become Error or Status values carrying
 * strerror text, while the boolean queries turn every failure into false.
 */
#include "base/FileSystem.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/FileDescriptor.h"

namespace base {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

Error FolderError(const std::string& folder, int errorNumber) {
    return Error{"Cannot read the folder " + folder + ": " + std::strerror(errorNumber)};
}

// d_type is only a hint: some file systems leave it unknown, and a link needs following to
// learn whether it leads to a folder.
bool EntryIsDirectory(const dirent& entry, const std::string& fullPath) {
    if (entry.d_type == DT_DIR) {
        return true;
    }
    // stat follows the link, so a link to a folder counts as a folder and a broken link counts as
    // none.
    if (entry.d_type == DT_UNKNOWN || entry.d_type == DT_LNK) {
        return IsDirectory(fullPath);
    }
    return false;
}

bool EntryIsLink(const dirent& entry, const std::string& fullPath) {
    // lstat does not follow links, so a link is reported as a link wherever it leads.
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_LNK;
    struct stat info {};
    return lstat(fullPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool IsDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

bool PathExists(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link whose target is gone answers false.
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Result<std::vector<DirEntry>> ListDirectory(const std::string& folder) {
    DirHandle dir(opendir(folder.c_str()));
    if (!dir) {
        return FolderError(folder, errno);
    }
    std::vector<DirEntry> entries;
    for (;;) {
        errno = 0;  // readdir signals the end and an error alike by nullptr
        const dirent* entry = readdir(dir.get());
        if (entry == nullptr) {
            break;
        }
        if (IsDotOrDotDot(entry->d_name)) {
            continue;
        }
        DirEntry item;
        item.name = entry->d_name;
        item.fullPath = JoinPath(folder, item.name);
        item.isDirectory = EntryIsDirectory(*entry, item.fullPath);
        item.isLink = EntryIsLink(*entry, item.fullPath);
        entries.push_back(std::move(item));
    }
    // errno is reset before each readdir, so stat calls made for earlier entries cannot show up
    // here; a nonzero value means reading stopped on an error, and the entries read so far are
    // dropped.
    if (errno != 0) {
        return FolderError(folder, errno);
    }
    return entries;
}

std::string ExecutablePath() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return {};  // no /proc: the caller's relative paths then resolve in the working folder
        }
        // readlink writes no terminator and cuts silently, so only a length below the buffer size
        // proves the whole name fit: a 300-byte path read into 256 bytes returns 256 and the loop
        // retries with 512.
        if (static_cast<size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<size_t>(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);  // the name may have been cut short
    }
}

std::string ExecutableDirectory() {
    const std::string path = ExecutablePath();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool IsWritableFolder(const std::string& folder) {
    return !folder.empty() && IsDirectory(folder) && access(folder.c_str(), W_OK) == 0;
}

Status MakeFolders(const std::string& folder, unsigned mode) {
    // Creates each prefix in turn: "/a/b" tries "/a", then "/a/b", and returns once the whole path
    // has been tried.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // EEXIST is accepted, so parents that are already there are passed over.
        if (!part.empty() && mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            return FileError("Cannot create the folder", part, errno);
        }
        if (slash == std::string::npos) return {};
    }
}

std::string HomeFolder() {
    // A relative $HOME is not used; the password database answers instead.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    // Trailing slashes of the folder and leading slashes of the name are dropped before one '/' is
    // put between them: "/usr/" and "/x" give "/usr/x", "/" and "x" give "/x".
    const size_t folderEnd = folder.find_last_not_of('/');
    const std::string head = folderEnd == std::string::npos ? std::string() : folder.substr(0, folderEnd + 1);
    const size_t nameStart = name.find_first_not_of('/');
    const std::string tail = nameStart == std::string::npos ? std::string() : name.substr(nameStart);
    return head + '/' + tail;
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link and its target share one identity.
    if (path.empty() || stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

}  // namespace base
