#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "base/FileDescriptor.h"
#include "base/Result.h"

namespace base {

// Whether a replaced file is flushed to the disk before it takes the old one's place: the
// user's own files are; copies the program can make again need not pay for it.
enum class Durability { Synced, Unsynced };

// A file replaced as a whole: bytes go to a temporary file beside the target, and Commit
// renames it over the target, so the target is always either the old file or the whole new
// one. Without a successful Commit the temporary file is removed. Keeps the old file's
// permissions (0644 for a new one). A path that is a symbolic link has its target replaced,
// so the link stays. One thread at a time.
class AtomicFile {
public:
    static Result<std::unique_ptr<AtomicFile>> Begin(const std::string& requestedPath);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False once any write failed; Commit then reports it.
    bool Write(const void* data, std::size_t size);
    Status Commit(Durability durability);

private:
    AtomicFile(std::string path, std::string tempPath, int fd);

    std::string m_path;
    std::string m_tempPath;
    FileDescriptor m_file;
    int m_error = 0;
    bool m_committed = false;
};

// Removes temporary files that replacing `path` left behind when the process was killed
// mid-write (beside the file, or beside its target when it is a link). Only files older than
// `olderThan` go, so another instance's save under way is never cut short. Returns how many.
int RemoveStaleTemporaries(const std::string& path, std::chrono::seconds olderThan);

}  // namespace base
