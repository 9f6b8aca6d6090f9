#include "platform/qtimage/ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace qtimage {

namespace {

// A function-local static is initialised exactly once, even when threads race to it.
void UseOurAllocationLimit() {
    static const bool kSet = [] {
        QImageReader::setAllocationLimit(kPixelLimitMegabytes);
        return true;
    }();
    (void)kSet;
}

base::Error OpenError(const std::string& path, const char* reason) {
    return base::Error{"Cannot open the image " + path + ": " + reason};
}

}  // namespace

bool FitsPixelLimit(qint64 width, qint64 height) {
    if (width < 0 || height < 0) {
        return false;
    }
    // Checked by division so that no product can overflow, whatever the header claims.
    return width == 0 || height == 0 || height <= kPixelLimitBytes / 4 / width;
}

ImageFile::ImageFile() {
    UseOurAllocationLimit();
}

base::Status ImageFile::Open(const std::string& path) {
    // O_NONBLOCK keeps open() from waiting on a FIFO; it changes nothing for a regular file.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return OpenError(path, std::strerror(errno));
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return OpenError(path, "not a regular file");
    }
    if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return OpenError(path, "the file cannot be read");
    }
    m_reader.setDevice(&m_file);
    // Measuring and converting both see the picture as stored, whatever its EXIF orientation
    // says, so a measured size always matches the decoded one.
    m_reader.setAutoTransform(false);
    return {};
}

platform::ImageSize ImageFile::HeaderSize() {
    if (!m_file.isOpen()) {
        return {};
    }
    const QSize size = m_reader.size();
    const int width = size.width();
    const int height = size.height();
    if (width <= 0 || height == 0 || height == std::numeric_limits<int>::min()) {
        return {};
    }
    return platform::ImageSize{width, std::abs(height)};
}

}  // namespace qtimage
