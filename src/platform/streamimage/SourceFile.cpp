#include "platform/streamimage/SourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace streamimage {

base::Result<SourceFile> SourceFile::Open(const std::string& path) {
    // O_NONBLOCK keeps open() from waiting on a FIFO; it changes nothing for a regular file.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return base::Error{std::strerror(errno)};
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return base::Error{"not a regular file"};
    }
    FILE* stream = fdopen(fd, "rb");
    if (stream == nullptr) {
        const int error = errno;
        close(fd);
        return base::Error{std::strerror(error)};
    }
    return SourceFile(stream, std::int64_t(info.st_size));
}

}  // namespace streamimage
