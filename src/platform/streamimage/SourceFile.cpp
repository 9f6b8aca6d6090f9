#include "platform/streamimage/SourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace streamimage {

namespace {
constexpr size_t kReadBufferBytes = 64 * 1024;
}  // namespace

base::Result<SourceFile> SourceFile::Open(const std::string& path, Reading reading) {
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
    // The decoders read in pieces of a few kilobytes; for a whole file a larger buffer makes
    // one read() of many of them, while a header is read quicker with the default.
    if (reading == Reading::Whole) {
        std::setvbuf(stream, nullptr, _IOFBF, kReadBufferBytes);
    }
    return SourceFile(stream, std::int64_t(info.st_size));
}

}  // namespace streamimage
