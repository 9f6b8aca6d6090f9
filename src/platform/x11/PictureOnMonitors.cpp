/*
 * Sizes one shared area to the largest monitor dimensions and works out, for each monitor, which
 * rectangle of that area to copy and where on the root it goes. Both use VisibleSpan with centred
 * placement on each axis.
 */
#include "platform/x11/PictureOnMonitors.h"

#include <algorithm>

#include "platform/x11/RootImage.h"

namespace x11 {

// Width and height are maximised separately: 1920 x 1080 and 1080 x 1920 give 1920 x 1920. An
// empty list gives an empty rectangle.
QRect SharedPictureArea(const platform::MonitorList& monitors) {
    int width = 0;
    int height = 0;
    for (const platform::MonitorArea& monitor : monitors) {
        width = std::max(width, monitor.width);
        height = std::max(height, monitor.height);
    }
    return QRect(0, 0, width, height);
}

MonitorPiece CentredPiece(platform::ImageSize picture, const QRect& pictureArea,
                          const platform::MonitorArea& monitor) {
    using platform::Placement;
    // The monitor's part of the picture lies within the area's, both centred on the picture.
    const Span areaAcross = VisibleSpan(picture.width, pictureArea.width(), Placement::Centered);
    const Span areaDown = VisibleSpan(picture.height, pictureArea.height(), Placement::Centered);
    const Span across = VisibleSpan(picture.width, monitor.width, Placement::Centered);
    const Span down = VisibleSpan(picture.height, monitor.height, Placement::Centered);
    // Moves the monitor's offset into the picture into area coordinates by taking off the offset
    // the area already cut away, and adds where the picture starts in the area.
    const QPoint source(pictureArea.x() + areaAcross.rootOffset + across.imageOffset - areaAcross.imageOffset,
                        pictureArea.y() + areaDown.rootOffset + down.imageOffset - areaDown.imageOffset);
    return MonitorPiece{QRect(source.x(), source.y(), across.length, down.length),
                        QPoint(monitor.x + across.rootOffset, monitor.y + down.rootOffset)};
}

}  // namespace x11
