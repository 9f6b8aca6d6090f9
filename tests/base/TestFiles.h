#pragma once

#include <sys/resource.h>

#include <csignal>
#include <string>

namespace base::test {

// A fresh directory under $TMPDIR (or /tmp) for one test, removed with everything in it when
// the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Writes `content` to the file as it is, without the code under test.
void WriteRaw(const std::string& path, const std::string& content);
std::string ReadRaw(const std::string& path);
// Names in the folder that look like leftover temporary files of a replacement.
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

}  // namespace base::test
