#pragma once

#include <string>

#include "base/Result.h"

namespace base {

// Closes the descriptor when the scope ends, unless it was closed on purpose first.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Hands the descriptor over to the caller, who closes it from now on.
    int Release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // close() reports late write errors on some file systems, so its result matters.
    bool Close();

private:
    int m_fd;
};

// "What path: reason" for a failed system call, errno's reason in words.
Error FileError(const std::string& what, const std::string& path, int errorNumber);

}  // namespace base
