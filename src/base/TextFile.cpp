#include "base/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace base {

namespace {

constexpr mode_t kNewFileMode = 0644;

Error FileError(const std::string& what, const std::string& path, int errorNumber) {
    return Error{what + " " + path + ": " + std::strerror(errorNumber)};
}

// Closes the descriptor when the scope ends, unless it was closed on purpose first.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // close() reports late write errors on some file systems, so its result matters.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The replacement keeps the permissions of the file it replaces, so a user's chmod survives.
mode_t ModeForReplacement(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        return info.st_mode & 07777;
    }
    return kNewFileMode;
}

// Makes the rename itself durable; a failure here loses nothing already written, so it is
// not reported.
void SyncDirectory(const std::string& directory) {
    FileDescriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) {
        fsync(dir.Get());
    }
}

// Errors name the target, the file the user knows, rather than the temporary file.
Status WriteTemporary(FileDescriptor& file, const std::string& path, const std::string& content,
                      mode_t mode) {
    if (fchmod(file.Get(), mode) != 0 || !WriteAll(file.Get(), content) || fsync(file.Get()) != 0) {
        return FileError("Cannot write", path, errno);
    }
    if (!file.Close()) {
        return FileError("Cannot write", path, errno);
    }
    return {};
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        size_t lineEnd = end;
        if (lineEnd > start && content[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        lines.push_back(content.substr(start, lineEnd - start));
        start = end + 1;
    }
    return lines;
}

Result<std::string> ReadFile(const std::string& path) {
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) {
        return FileError("Cannot open", path, errno);
    }
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileError("Cannot read", path, errno);
        }
        if (count == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(count));
    }
    return content;
}

Result<std::vector<std::string>> ReadLines(const std::string& path) {
    Result<std::string> content = ReadFile(path);
    if (!content) {
        return content.GetError();
    }
    return SplitLines(content.Value());
}

Status ReplaceFile(const std::string& path, const std::string& content) {
    std::string tempPath = DirectoryOf(path) + "/." + NameOf(path) + ".tmp-XXXXXX";
    FileDescriptor file(mkostemp(tempPath.data(), O_CLOEXEC));
    if (!file.Valid()) {
        return FileError("Cannot create a temporary file for", path, errno);
    }
    Status written = WriteTemporary(file, path, content, ModeForReplacement(path));
    if (written && rename(tempPath.c_str(), path.c_str()) != 0) {
        written = FileError("Cannot replace", path, errno);
    }
    if (!written) {
        unlink(tempPath.c_str());
        return written;
    }
    SyncDirectory(DirectoryOf(path));
    return {};
}

Status WriteLinesCrLf(const std::string& path, const std::vector<std::string>& lines) {
    size_t total = 0;
    for (const std::string& line : lines) {
        total += line.size() + 2;
    }
    std::string content;
    content.reserve(total);
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return ReplaceFile(path, content);
}

Status CreateIfMissing(const std::string& path) {
    // Without O_TRUNC an existing file is opened and left as it is; read-only access also
    // succeeds on an existing file the program may not write.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, kNewFileMode));
    if (!file.Valid()) {
        return FileError("Cannot create", path, errno);
    }
    return {};
}

}  // namespace base
