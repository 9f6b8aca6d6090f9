#pragma once

#include <QFile>
#include <QImageReader>
#include <QtGlobal>
#include <string>

#include "base/Result.h"
#include "platform/ImageLibrary.h"

namespace qtimage {

// No single decoded image may take more memory than this. The readers refuse larger pixel
// buffers themselves, and the code that converts or scales a decoded image checks the same
// bound with FitsPixelLimit before it allocates.
inline constexpr int kPixelLimitMegabytes = 256;
inline constexpr qint64 kPixelLimitBytes = qint64(kPixelLimitMegabytes) * 1024 * 1024;

// True when width x height pixels of 4 bytes each stay within kPixelLimitBytes.
bool FitsPixelLimit(qint64 width, qint64 height);

// One image file opened for Qt's readers. The file is opened by its byte path, so names that
// are not valid UTF-8 open too, and only regular files are accepted: a FIFO or a device named
// like an image would block or stream without end. The reader decides the format from the
// content, never from the name, so a page named .jpg is simply not an image.
//
// The first ImageFile made raises Qt's process-wide allocation limit for decoded images to
// kPixelLimitMegabytes; it is set once and never changed again, so readers on other threads
// never race with the setting. Works without a QCoreApplication: Qt finds its image plugins
// through its installation paths (or QT_PLUGIN_PATH) without one.
//
// One object per use and per thread; nothing is shared between objects.
class ImageFile {
public:
    ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    base::Status Open(const std::string& path);

    // The size the header claims, read without decoding; 0 x 0 when no reader knows the file.
    // Qt reports a negative height for BMPs stored top-down, which is still the height.
    platform::ImageSize HeaderSize();

    QImageReader& Reader() { return m_reader; }

private:
    QFile m_file;
    QImageReader m_reader;
};

}  // namespace qtimage
