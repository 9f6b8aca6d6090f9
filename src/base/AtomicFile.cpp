#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

Result<std::unique_ptr<AtomicFile>> AtomicFile::Begin(const std::string& path) {
    std::string tempPath = DirectoryOf(path) + "/." + NameOf(path) + ".tmp-XXXXXX";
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

}  // namespace base
