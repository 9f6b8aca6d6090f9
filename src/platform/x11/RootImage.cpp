#include "platform/x11/RootImage.h"

#include <algorithm>

#include "platform/qtimage/ImageFile.h"

namespace x11 {

namespace {

// The part of an image of `image` pixels along one axis that an area of `area` pixels shows,
// as the offset into the image and the offset within the area.
struct Span {
    int imageOffset = 0;
    int rootOffset = 0;
    int length = 0;
};

Span VisibleSpan(int image, int area, platform::Placement placement) {
    const int length = std::min(image, area);
    if (placement == platform::Placement::Tiled) {
        return Span{0, 0, length};
    }
    if (image > area) {
        return Span{(image - area) / 2, 0, length};
    }
    return Span{0, (area - image) / 2, length};
}

// The picture as the root shows it: opaque, transparent parts over the black background.
// Premultiplied colours are exactly the picture over black once alpha is dropped.
QImage OverBlack(QImage image) {
    if (!image.hasAlphaChannel()) {
        return image.format() == QImage::Format_RGB32 ? image
                                                      : image.convertToFormat(QImage::Format_RGB32);
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return image;
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] |= 0xff000000u;
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

// The visible part of a converted picture, straight from the conversion's memory: its rows are
// stored bottom first, so the view runs backwards through them.
RootImage FromConversion(const platform::ConvertedPicture& picture, platform::Placement placement,
                         const QRect& area) {
    const Span across = VisibleSpan(picture.width, area.width(), placement);
    const Span down = VisibleSpan(picture.height, area.height(), placement);
    const std::ptrdiff_t rowBytes = std::ptrdiff_t(picture.width) * 4;
    const std::uint8_t* topRow =
        picture.bottomUpPixels.get() + rowBytes * (picture.height - 1 - down.imageOffset);
    return RootImage{PixelRows{topRow + std::ptrdiff_t(across.imageOffset) * 4, -rowBytes,
                               across.length, down.length},
                     QPoint(area.x() + across.rootOffset, area.y() + down.rootOffset),
                     picture.bottomUpPixels};
}

}  // namespace

base::Result<RootImage> LoadRootImage(const std::string& path, platform::Placement placement,
                                      const QRect& area, platform::ConvertedPictures& converted) {
    if (path.empty()) {
        return RootImage{};
    }
    if (std::optional<platform::ConvertedPicture> picture = converted.Find(path)) {
        return FromConversion(*picture, placement, area);
    }
    qtimage::ImageFile file;
    if (base::Status opened = file.Open(path); !opened) {
        return opened.GetError();
    }
    const platform::ImageSize size = file.HeaderSize();
    if (size.width == 0) {
        // Pages cannot be painted on the root; until they can, they leave it black.
        return RootImage{};
    }
    const Span across = VisibleSpan(size.width, area.width(), placement);
    const Span down = VisibleSpan(size.height, area.height(), placement);
    QImageReader& reader = file.Reader();
    if (across.length < size.width || down.length < size.height) {
        // The JPEG reader then decodes only the rows it needs and keeps only the visible part;
        // the other readers decode whole (within the limit) and crop.
        reader.setClipRect(QRect(across.imageOffset, down.imageOffset, across.length, down.length));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return base::Error{"Cannot read the image " + path + ": " +
                           reader.errorString().toStdString()};
    }
    image = OverBlack(std::move(image));
    if (image.isNull()) {
        return base::Error{"Cannot read the image " + path + ": out of memory"};
    }
    auto held = std::make_shared<const QImage>(std::move(image));
    return RootImage{PixelRows::Of(*held),
                     QPoint(area.x() + across.rootOffset, area.y() + down.rootOffset), held};
}

}  // namespace x11
