/*
 * Closes an owned descriptor when its owner ends or on request, and builds "what path: reason"
 * errors from errno.
 */
#include "base/FileDescriptor.h"

#include <unistd.h>

#include <cstring>

namespace base {

FileDescriptor::~FileDescriptor() {
    if (m_fd >= 0) close(m_fd);
}

bool FileDescriptor::Close() {
    const int fd = m_fd;
    m_fd = -1;
    return close(fd) == 0;
}

Error FileError(const std::string& what, const std::string& path, int errorNumber) {
    return Error{what + " " + path + ": " + std::strerror(errorNumber)};
}

}  // namespace base
