/*
 * Turns Qt's logical screen geometry into monitor areas in device pixels; PrimarySize reads the
 * first entry of Monitors, which is the primary screen whenever Qt has one.
 */
#include "platform/qt/QtScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace qtview {

namespace {

// Rounded to the nearest pixel: x 1366 at ratio 1.25 gives 1707.5, which becomes 1708.
int DevicePixels(int logical, qreal ratio) { return static_cast<int>(std::lround(logical * ratio)); }

platform::MonitorArea AreaOf(const QScreen& screen) {
    const QRect geometry = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    return {DevicePixels(geometry.x(), ratio), DevicePixels(geometry.y(), ratio), DevicePixels(geometry.width(), ratio),
            DevicePixels(geometry.height(), ratio)};
}

}  // namespace

platform::ScreenSize QtScreen::PrimarySize() {
    const platform::MonitorList monitors = Monitors();
    // With no screen at all, the size keeps its default value.
    if (monitors.empty()) return {};
    return {monitors.front().width, monitors.front().height};
}

platform::MonitorList QtScreen::Monitors() {
    platform::MonitorList monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) monitors.push_back(AreaOf(*primary));
    for (const QScreen* screen : QGuiApplication::screens()) {
        // The primary screen was already added first, so it is skipped here and not listed twice.
        if (screen != primary) monitors.push_back(AreaOf(*screen));
    }
    return monitors;
}

}  // namespace qtview
