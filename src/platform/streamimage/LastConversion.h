#pragma once

#include <sys/types.h>

#include <ctime>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ConvertedPictures.h"

namespace streamimage {

// The picture of the last conversion, kept after its file was written, for the desktop that
// is handed that file next. One per process: the image library fills it, the X11 root painter
// asks it, and neither knows the other. It holds one picture at a time, and gives it up when
// the next conversion starts, so its memory serves that conversion again. The file is known
// by its device, inode, size and change and modification times: a file replaced, rewritten or
// touched since is never mistaken for the picture. Within the process, writers hold Writing()
// from writing the file until they Keep its picture, so no other conversion's file can come
// between the two; another process that replaces the file in that instant is not seen.
// Thread-safe.
class LastConversion : public platform::ConvertedPictures {
public:
    static LastConversion& Shared();

    // Remembers the picture just written to `path`; forgets it when the file cannot be found.
    void Keep(const std::string& path, platform::ConvertedPicture picture);
    void Forget();
    std::mutex& Writing() { return m_writing; }
    std::optional<platform::ConvertedPicture> Find(const std::string& path) override;

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
    };
    static std::optional<Identity> IdentityOf(const std::string& path);
    static bool Same(const Identity& a, const Identity& b);

    std::mutex m_writing;
    std::mutex m_mutex;
    std::optional<Identity> m_file;         // guarded by m_mutex
    platform::ConvertedPicture m_picture;  // guarded by m_mutex
};

}  // namespace streamimage
