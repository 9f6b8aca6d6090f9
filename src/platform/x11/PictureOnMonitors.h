#pragma once

#include <QPoint>
#include <QRect>

#include "platform/ImageLibrary.h"
#include "platform/Monitors.h"

namespace x11 {

// The area a picture is painted in once before it is shown on every monitor: as large as the
// widest and the tallest monitor, so that it holds what each of them shows. At the origin,
// since it lies in a pixmap of its own.
QRect SharedPictureArea(const platform::MonitorList& monitors);

// What a centred picture shows on one monitor: the pixels at `source`, in the coordinates of
// the area where the picture was painted centred (`pictureArea`, no smaller than the monitor
// either way), and the point on the root where they go. The monitor shows the picture exactly
// as if it had been painted centred on the monitor itself.
struct MonitorPiece {
    QRect source;
    QPoint target;
    friend bool operator==(const MonitorPiece&, const MonitorPiece&) = default;
};
MonitorPiece CentredPiece(platform::ImageSize picture, const QRect& pictureArea,
                          const platform::MonitorArea& monitor);

}  // namespace x11
