#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>

namespace base {

namespace {

constexpr mode_t kNewFileMode = 0644;

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the bytes of `path` really live: a link (a settings file kept with the user's dotfiles)
// is followed to its target, so the target is replaced and the link stays a link. A loop or
// an overlong chain stops at the last name reached.
std::string FollowLinks(const std::string& path) {
    constexpr int kMaxLinks = 40;
    std::string current = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string target(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 4096, '\0');
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) >= target.size()) return current;
        target.resize(static_cast<size_t>(length));
        current = target.front() == '/' ? target : DirectoryOf(current) + "/" + target;
    }
    return current;
}

std::string TemporaryPrefix(const std::string& target) { return "." + NameOf(target) + ".tmp-"; }

// The replacement keeps the permissions of the file it replaces, so a user's chmod survives.
mode_t ModeForReplacement(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
    return kNewFileMode;
}

// Makes the rename itself durable; a failure here loses nothing already written, so it is
// not reported.
void SyncDirectory(const std::string& directory) {
    FileDescriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) fsync(dir.Get());
}

}  // namespace

Result<std::unique_ptr<AtomicFile>> AtomicFile::Begin(const std::string& requestedPath) {
    const std::string path = FollowLinks(requestedPath);
    std::string tempPath = DirectoryOf(path) + "/" + TemporaryPrefix(path) + "XXXXXX";
    int fd = mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) return FileError("Cannot create a temporary file for", path, errno);
    std::unique_ptr<AtomicFile> file(new AtomicFile(path, tempPath, fd));
    if (fchmod(fd, ModeForReplacement(path)) != 0) file->m_error = errno;
    return file;
}

AtomicFile::AtomicFile(std::string path, std::string tempPath, int fd)
    : m_path(std::move(path)), m_tempPath(std::move(tempPath)), m_file(fd) {}

AtomicFile::~AtomicFile() {
    if (!m_committed) unlink(m_tempPath.c_str());
}

bool AtomicFile::Write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (m_error == 0 && size > 0) {
        const ssize_t written = write(m_file.Get(), bytes, size);
        if (written < 0) {
            if (errno != EINTR) m_error = errno;
            continue;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return m_error == 0;
}

// Errors name the target, the file the user knows, rather than the temporary file.
Status AtomicFile::Commit(Durability durability) {
    if (m_error == 0 && durability == Durability::Synced && fsync(m_file.Get()) != 0) m_error = errno;
    if (!m_file.Close() && m_error == 0) m_error = errno;
    if (m_error != 0) return FileError("Cannot write", m_path, m_error);
    if (rename(m_tempPath.c_str(), m_path.c_str()) != 0) return FileError("Cannot replace", m_path, errno);
    m_committed = true;
    if (durability == Durability::Synced) SyncDirectory(DirectoryOf(m_path));
    return {};
}

int RemoveStaleTemporaries(const std::string& path, std::chrono::seconds olderThan) {
    const std::string target = FollowLinks(path);
    const std::string directory = DirectoryOf(target);
    const std::string prefix = TemporaryPrefix(target);
    constexpr size_t kRandomPart = 6;  // mkostemp's XXXXXX
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
    if (!dir) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = readdir(dir.get())) {
        std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || name.size() != prefix.size() + kRandomPart) continue;
        const std::string candidate = directory + "/" + std::string(name);
        struct stat info {};
        if (lstat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (now - info.st_mtime < olderThan.count()) continue;  // perhaps another instance's save under way
        if (unlink(candidate.c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace base
