#pragma once

namespace page {

// Pages are written in the screen's own pixels (a picture's pixel is one pixel on screen, and
// the page scrolls by the monitor's size in pixels), so the page program draws at scale 1
// whatever the session's scale: Qt's scaling from the X resources (Xft.dpi) and from
// QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS is turned off for this process. Call before the
// application object is made.
void UseDevicePixels();

}  // namespace page
