#pragma once

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "TempDir.h"

namespace testing_support {

// Writes or reads a file byte for byte, without the code under test.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
// UTF-8 text as a Windows editor saves "Unicode": UTF-16 after its byte-order mark, in either
// byte order. Encoded here, without the code under test.
enum class Utf16Order { LittleEndian, BigEndian };
std::string InUtf16(const std::string& utf8, Utf16Order order);
// Names below the folder that look like a writer's leftover temporary files.
int CountTemporaryFiles(const std::string& folder);

// Caps the size of any file this process writes, so a write fails part-way through even when
// the tests run as root, whom permissions do not stop. The limit and the signal that would
// otherwise kill the process are restored when the object goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    struct sigaction m_savedAction {};
};

}  // namespace testing_support
