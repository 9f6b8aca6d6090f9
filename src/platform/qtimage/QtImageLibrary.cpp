#include "platform/qtimage/QtImageLibrary.h"

#include <QImage>
#include <QImageWriter>

#include "platform/qtimage/BmpWriter.h"
#include "platform/qtimage/ImageFile.h"

namespace qtimage {

namespace {

std::string SizeText(qint64 width, qint64 height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

base::Error TooLarge(const std::string& source, qint64 width, qint64 height) {
    return base::Error{"Cannot convert " + source + ": a picture of " + SizeText(width, height) +
                       " pixels needs more memory than allowed (" +
                       std::to_string(kPixelLimitMegabytes) + " MB)"};
}

// The writer takes only the two 32-bit layouts; transparency is kept as straight alpha.
QImage ToBmpLayout(QImage image) {
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32) {
        return image;
    }
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

// What to ask of the JPEG decoder for a picture of source pixels shrinking to target. The
// decoder scales by eighths while it decodes (DCT scaling) and then resizes the rest of the way
// itself. Asking for exactly the smallest eighth that still covers the target, when that
// eighth divides the picture evenly (as it does for the usual camera sizes), leaves the
// decoder nothing to resize, and the one exact resize is ours, which measures several
// milliseconds cheaper for a camera photo than the decoder's own. Otherwise the decoder is
// asked for the target and makes both steps.
QSize JpegDecodeSize(const platform::ImageSize& source, int width, int height) {
    for (qint64 eighths = 1; eighths <= 8; ++eighths) {
        const qint64 scaledWidth = source.width * eighths;
        const qint64 scaledHeight = source.height * eighths;
        if (scaledWidth >= qint64(width) * 8 && scaledHeight >= qint64(height) * 8) {
            if (scaledWidth % 8 == 0 && scaledHeight % 8 == 0) {
                return QSize(int(scaledWidth / 8), int(scaledHeight / 8));
            }
            break;
        }
    }
    return QSize(width, height);
}

}  // namespace

platform::ImageSize QtImageLibrary::Measure(const std::string& path) {
    ImageFile file;
    if (!file.Open(path)) {
        return {};
    }
    return file.HeaderSize();
}

std::vector<std::string> QtImageLibrary::EncoderMimeTypes() {
    // Qt gives the list sorted and without duplicates, the same on every call.
    std::vector<std::string> types;
    for (const QByteArray& type : QImageWriter::supportedMimeTypes()) {
        types.push_back(type.toStdString());
    }
    return types;
}

base::Status QtImageLibrary::ConvertToBmp(const std::string& source, int width, int height,
                                          const std::string& target) {
    if (width < 1 || height < 1) {
        return base::Error{"Cannot convert " + source + " to " + SizeText(width, height) +
                           " pixels: the size is empty"};
    }
    if (!FitsPixelLimit(width, height)) {
        return TooLarge(source, width, height);
    }
    ImageFile file;
    if (base::Status opened = file.Open(source); !opened) {
        return opened;
    }
    const platform::ImageSize size = file.HeaderSize();
    if (size.width == 0) {
        return base::Error{"Cannot convert " + source + ": not a readable image"};
    }
    QImageReader& reader = file.Reader();
    const bool shrinksWhileDecoding =
        reader.format() == "jpeg" && width <= size.width && height <= size.height;
    if (shrinksWhileDecoding) {
        reader.setScaledSize(JpegDecodeSize(size, width, height));
    } else if (!FitsPixelLimit(size.width, size.height)) {
        // Decoding whole would allocate this much; the reader's own limit counts bytes of its
        // output format, which for a palette or grey picture is a quarter of what the 32-bit
        // copy below needs.
        return TooLarge(source, size.width, size.height);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return base::Error{"Cannot convert " + source + ": " +
                           reader.errorString().toStdString()};
    }
    if (!FitsPixelLimit(image.width(), image.height())) {
        return TooLarge(source, image.width(), image.height());
    }
    if (image.width() != width || image.height() != height) {
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (image.isNull()) {
            return base::Error{"Cannot convert " + source + ": out of memory while scaling"};
        }
    }
    image = ToBmpLayout(std::move(image));
    if (image.isNull()) {
        return base::Error{"Cannot convert " + source + ": out of memory while converting"};
    }
    return WriteBmp(image, target);
}

}  // namespace qtimage
