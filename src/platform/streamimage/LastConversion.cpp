#include "platform/streamimage/LastConversion.h"

#include <sys/stat.h>

#include <utility>

namespace streamimage {

LastConversion& LastConversion::Shared() {
    static LastConversion shared;
    return shared;
}

void LastConversion::Keep(const std::string& path, platform::ConvertedPicture picture) {
    std::optional<Identity> file = IdentityOf(path);
    std::lock_guard lock(m_mutex);
    m_file = file;
    m_picture = file ? std::move(picture) : platform::ConvertedPicture{};
}

void LastConversion::Forget() {
    platform::ConvertedPicture dropped;
    {
        std::lock_guard lock(m_mutex);
        m_file.reset();
        std::swap(dropped, m_picture);
    }
    // The memory goes back to its pool here, outside the lock.
}

std::optional<platform::ConvertedPicture> LastConversion::Find(const std::string& path) {
    const std::optional<Identity> file = IdentityOf(path);
    std::lock_guard lock(m_mutex);
    if (!file || !m_file || !Same(*file, *m_file)) {
        return std::nullopt;
    }
    return m_picture;
}

std::optional<LastConversion::Identity> LastConversion::IdentityOf(const std::string& path) {
    struct stat status{};
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return Identity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool LastConversion::Same(const Identity& a, const Identity& b) {
    const auto sameTime = [](const timespec& x, const timespec& y) {
        return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
    };
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           sameTime(a.modified, b.modified) && sameTime(a.changed, b.changed);
}

}  // namespace streamimage
