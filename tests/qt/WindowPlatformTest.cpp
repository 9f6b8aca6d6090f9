// Which Qt platform the windows run on, and the monitors as Qt's screens give them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <ostream>
#include <string>

#include "platform/qt/QtPlatformChoice.h"
#include "platform/qt/QtScreen.h"

namespace {

// One row of the table: the environment facts handed to ChooseQtPlatform, then the platform
// string, x11First, whether a note is expected and whether any platform is possible.
struct PlatformCase {
    const char* what;
    qtview::QtPlatformFacts facts;  // QT_QPA_PLATFORM, WAYLAND_DISPLAY, DISPLAY, Wayland platform installed
    std::string platform;
    bool x11First;
    bool noted;
    bool possible;
    // Lets googletest name each parameter by its description in test names and failure output.
    friend void PrintTo(const PlatformCase& c, std::ostream* out) { *out << c.what; }
};

class QtPlatformChoiceTest : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(QtPlatformChoiceTest, PrefersNativeWaylandAndHonoursTheUser) {
    const PlatformCase& c = GetParam();
    const qtview::QtPlatformChoice choice = qtview::ChooseQtPlatform(c.facts);
    EXPECT_EQ(choice.platform, c.platform) << c.what;
    EXPECT_EQ(choice.x11First, c.x11First) << c.what;
    // Only whether a note exists is checked, not its wording; the note is printed on failure.
    EXPECT_EQ(!choice.note.empty(), c.noted) << c.what << ": " << choice.note;
    EXPECT_EQ(choice.possible, c.possible) << c.what;
}

// Example: "Wayland with XWayland" has both WAYLAND_DISPLAY and DISPLAY set and the Wayland
// platform installed, so the expected string is "wayland;xcb" with x11First false. Where
// QT_QPA_PLATFORM is already set, the expected platform is empty. Wayland without Qt's platform
// and without DISPLAY expects a note and possible false.
INSTANTIATE_TEST_SUITE_P(
    Sessions, QtPlatformChoiceTest,
    ::testing::Values(
        PlatformCase{"X11 session", {"", "", ":0", true}, "", true, false, true},
        PlatformCase{"Wayland alone", {"", "wayland-0", "", true}, "wayland", false, false, true},
        PlatformCase{"Wayland with XWayland", {"", "wayland-0", ":0", true}, "wayland;xcb", false, false, true},
        PlatformCase{"Wayland without Qt's platform, XWayland there", {"", "wayland-0", ":0", false}, "xcb", true,
                     true, true},
        PlatformCase{"Wayland without Qt's platform, no X server", {"", "wayland-0", "", false}, "", false, true,
                     false},
        PlatformCase{"the user's xcb under Wayland", {"xcb", "wayland-0", ":0", true}, "", true, false, true},
        PlatformCase{"the user's wayland", {"wayland", "wayland-0", ":0", true}, "", false, false, true},
        PlatformCase{"the user's offscreen", {"offscreen", "", "", false}, "", false, false, true}));

// Under the offscreen platform the windows are no Wayland client, and the monitors are Qt's
// screens, the primary first, in device pixels.
TEST(QtScreenTest, ListsQtsScreensPrimaryFirst) {
    EXPECT_FALSE(qtview::RunsOnWayland());
    qtview::QtScreen screen;
    const platform::MonitorList monitors = screen.Monitors();
    // One monitor is expected for each Qt screen.
    ASSERT_EQ(monitors.size(), static_cast<std::size_t>(QGuiApplication::screens().size()));
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    // Geometry is in device-independent pixels; multiplying by the ratio gives device pixels, e.g.
    // 800x600 at ratio 2 gives 1600x1200.
    const QSize pixels = primary->geometry().size() * primary->devicePixelRatio();
    EXPECT_EQ(monitors.front(), (platform::MonitorArea{0, 0, pixels.width(), pixels.height()}));
    EXPECT_EQ(screen.PrimarySize(), (platform::ScreenSize{pixels.width(), pixels.height()}));
    // Rules out an empty screen, which would make the equalities above hold trivially.
    EXPECT_GT(pixels.width(), 0);
}

}  // namespace
