#pragma once

#include <string>

#include "platform/Desktop.h"
#include "platform/ImageLibrary.h"

namespace x11 {

// The wallpaper of a bare X11 session: a pixmap of the root window's size, the picture placed
// on every monitor alike (centred on each, or tiled from each one's top-left corner; the parts
// of the root no monitor shows black), becomes the root's background
// and is named in _XROOTPMAP_ID and ESETROOT_PMAP_ID, where terminals and panels that fake
// transparency look for it. Each call works on an X connection of its own and leaves
// the pixmap behind when it disconnects (close-down mode RetainPermanent); the next call frees
// what the previous setter left. Under a desktop environment that draws its own desktop window
// the change does not show. A file is decoded by `images`; a picture the program has just
// converted is painted from the pixels it hands over, without reading the file again. Keeps no
// state between calls.
class X11RootDesktop : public platform::Desktop {
public:
    explicit X11RootDesktop(platform::ImageLibrary& images) : m_images(images) {}

    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;
    base::Status SetConvertedWallpaper(const std::string& path, platform::Placement placement,
                                       const platform::ConvertedPicture& picture) override;

private:
    // `picture`, when given, holds the file's pixels.
    base::Status Show(const std::string& path, platform::Placement placement, const platform::ConvertedPicture* picture);

    platform::ImageLibrary& m_images;
};

}  // namespace x11
