// The X11 backends against a real X server (Xvfb, 640 x 480, depth 24): the screen's size, and
// the root wallpaper as other X clients see it, read back through _XROOTPMAP_ID and the root.
#include <gtest/gtest.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../program/ProgramFixture.h"
#include "TestApp.h"
#include "TestImages.h"
#include "TestMonitors.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11PixelWriter.h"
#include "platform/x11/X11RootDesktop.h"
#include "platform/x11/X11Screen.h"
#include "res/Resources.h"
#include "ui/Input.h"

namespace {

using imaging::test::TempDir;
using platform::Placement;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// A connection of the test's own, to look at what the code under test left behind.
class X11Test : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no X display (ctest runs these under xvfb-run)";
        }
        auto opened = x11::X11Connection::Open();
        ASSERT_TRUE(opened) << opened.GetError().message;
        m_x = std::move(opened.Value());
    }

    xcb_connection_t* Connection() const { return m_x->Get(); }
    xcb_window_t Root() const { return m_x->Screen()->root; }

    xcb_atom_t Atom(const char* name) const {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            Connection(), xcb_intern_atom(Connection(), 1, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_pixmap_t PixmapProperty(const char* name) const {
        const xcb_atom_t atom = Atom(name);
        if (atom == XCB_ATOM_NONE) {
            return XCB_NONE;
        }
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            Connection(),
            xcb_get_property(Connection(), 0, Root(), atom, XCB_ATOM_PIXMAP, 0, 1), nullptr);
        xcb_pixmap_t pixmap = XCB_NONE;
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
            std::memcpy(&pixmap, xcb_get_property_value(reply), 4);
        }
        std::free(reply);
        return pixmap;
    }

    xcb_pixmap_t Wallpaper() const { return PixmapProperty("_XROOTPMAP_ID"); }

    bool Exists(xcb_pixmap_t pixmap) const {
        xcb_generic_error_t* error = nullptr;
        xcb_get_geometry_reply_t* reply =
            xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), pixmap), &error);
        std::free(error);
        const bool exists = reply != nullptr;
        std::free(reply);
        return exists;
    }

    // The colour of one pixel of a drawable; depth 24 stores 0x00RRGGBB.
    QColor PixelAt(xcb_drawable_t drawable, int x, int y) const {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            Connection(),
            xcb_get_image(Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, std::int16_t(x),
                          std::int16_t(y), 1, 1, ~0u),
            nullptr);
        QColor colour(Qt::magenta);  // stands out when the read fails
        if (reply != nullptr && xcb_get_image_data_length(reply) >= 4) {
            std::uint32_t value;
            std::memcpy(&value, xcb_get_image_data(reply), 4);
            colour = QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
        }
        std::free(reply);
        return colour;
    }

    QColor WallpaperAt(int x, int y) const { return PixelAt(Wallpaper(), x, y); }

    std::string SavedImage(const QImage& image, const char* name, const char* format = "PNG") {
        const std::string path = m_dir.File(name);
        imaging::test::SaveImage(image, path, format);
        return path;
    }

    TempDir m_dir;
    std::unique_ptr<x11::X11Connection> m_x;
    streamimage::StreamingImageLibrary m_images;
    x11::X11RootDesktop m_desktop{m_images};
};

QImage Solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST_F(X11Test, ScreenSizeIsTheServersScreen) {
    x11::X11Screen screen;
    EXPECT_EQ(screen.PrimarySize(), (platform::ScreenSize{kScreenWidth, kScreenHeight}));
}

// Xvfb names no primary output at first; once one is named, the size comes from its CRTC.
TEST_F(X11Test, ScreenSizeComesFromThePrimaryOutputWhenThereIsOne) {
    xcb_randr_query_version_reply_t* version = xcb_randr_query_version_reply(
        Connection(), xcb_randr_query_version(Connection(), 1, 3), nullptr);
    std::free(version);
    xcb_randr_get_screen_resources_current_reply_t* resources =
        xcb_randr_get_screen_resources_current_reply(
            Connection(), xcb_randr_get_screen_resources_current(Connection(), Root()), nullptr);
    ASSERT_NE(resources, nullptr);
    ASSERT_GT(xcb_randr_get_screen_resources_current_outputs_length(resources), 0);
    const xcb_randr_output_t output = xcb_randr_get_screen_resources_current_outputs(resources)[0];
    std::free(resources);
    xcb_randr_set_output_primary(Connection(), Root(), output);
    ASSERT_TRUE(m_x->Sync("naming the primary output"));

    x11::X11Screen screen;
    EXPECT_EQ(screen.PrimarySize(), (platform::ScreenSize{kScreenWidth, kScreenHeight}));

    xcb_randr_set_output_primary(Connection(), Root(), XCB_NONE);
    ASSERT_TRUE(m_x->Sync("clearing the primary output"));
}

// Xvfb has one output showing the whole root. Given a mode half as wide and moved to the
// right half, it leaves the root's left half to no monitor of ours: that part stands for the
// other monitors of a real desk.
class PrimaryMonitorTest : public X11Test {
protected:
    static constexpr int kLeftOfPrimary = 320;
    static constexpr int kPrimaryWidth = kScreenWidth - kLeftOfPrimary;

    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped()) return;
        std::free(xcb_randr_query_version_reply(
            Connection(), xcb_randr_query_version(Connection(), 1, 3), nullptr));
        xcb_randr_get_screen_resources_current_reply_t* resources =
            xcb_randr_get_screen_resources_current_reply(
                Connection(), xcb_randr_get_screen_resources_current(Connection(), Root()),
                nullptr);
        ASSERT_NE(resources, nullptr);
        ASSERT_GT(xcb_randr_get_screen_resources_current_outputs_length(resources), 0);
        ASSERT_GT(xcb_randr_get_screen_resources_current_crtcs_length(resources), 0);
        m_output = xcb_randr_get_screen_resources_current_outputs(resources)[0];
        m_crtc = xcb_randr_get_screen_resources_current_crtcs(resources)[0];
        m_configTime = resources->config_timestamp;
        std::free(resources);
        xcb_randr_get_crtc_info_reply_t* crtc = xcb_randr_get_crtc_info_reply(
            Connection(), xcb_randr_get_crtc_info(Connection(), m_crtc, XCB_CURRENT_TIME), nullptr);
        ASSERT_NE(crtc, nullptr);
        m_fullMode = crtc->mode;
        m_rotation = crtc->rotation;
        std::free(crtc);

        xcb_randr_mode_info_t info{};
        info.width = kPrimaryWidth;
        info.height = kScreenHeight;
        info.dot_clock = 60u * kPrimaryWidth * kScreenHeight;
        info.htotal = kPrimaryWidth;
        info.vtotal = kScreenHeight;
        const char name[] = "tavolin-test-half";
        info.name_len = sizeof name - 1;
        xcb_randr_create_mode_reply_t* created = xcb_randr_create_mode_reply(
            Connection(),
            xcb_randr_create_mode(Connection(), Root(), info, info.name_len, name), nullptr);
        ASSERT_NE(created, nullptr);
        m_halfMode = created->mode;
        std::free(created);
        xcb_randr_add_output_mode(Connection(), m_output, m_halfMode);
        ASSERT_TRUE(m_x->Sync("adding a mode"));
        if (!SetCrtc(kLeftOfPrimary, m_halfMode)) {
            GTEST_SKIP() << "this X server cannot change its monitor";
        }
        m_changed = true;
        xcb_randr_set_output_primary(Connection(), Root(), m_output);
        ASSERT_TRUE(m_x->Sync("naming the primary output"));
    }

    void TearDown() override {
        if (m_halfMode == XCB_NONE) return;
        xcb_randr_set_output_primary(Connection(), Root(), XCB_NONE);
        if (m_changed) {
            EXPECT_TRUE(SetCrtc(0, m_fullMode));
        }
        xcb_randr_delete_output_mode(Connection(), m_output, m_halfMode);
        xcb_randr_destroy_mode(Connection(), m_halfMode);
        EXPECT_TRUE(m_x->Sync("restoring the monitor"));
    }

    bool SetCrtc(int x, xcb_randr_mode_t mode) {
        xcb_randr_set_crtc_config_reply_t* reply = xcb_randr_set_crtc_config_reply(
            Connection(),
            xcb_randr_set_crtc_config(Connection(), m_crtc, XCB_CURRENT_TIME, m_configTime,
                                      std::int16_t(x), 0, mode, m_rotation, 1, &m_output),
            nullptr);
        const bool done = reply != nullptr && reply->status == XCB_RANDR_SET_CONFIG_SUCCESS;
        if (reply != nullptr) m_configTime = reply->timestamp;
        std::free(reply);
        return done;
    }

    xcb_randr_output_t m_output = XCB_NONE;
    xcb_randr_crtc_t m_crtc = XCB_NONE;
    xcb_randr_mode_t m_fullMode = XCB_NONE;
    xcb_randr_mode_t m_halfMode = XCB_NONE;
    std::uint16_t m_rotation = XCB_RANDR_ROTATION_ROTATE_0;
    xcb_timestamp_t m_configTime = XCB_CURRENT_TIME;
    bool m_changed = false;
};

TEST_F(PrimaryMonitorTest, TheScreenSizeIsThePrimaryMonitorsNotTheRoots) {
    x11::X11Screen screen;
    EXPECT_EQ(screen.PrimarySize(), (platform::ScreenSize{kPrimaryWidth, kScreenHeight}));
}

// The screen keeps its connection between questions, and still answers with the monitors as
// they are at each question.
TEST_F(PrimaryMonitorTest, OneScreenSeesEachChangeOfTheMonitor) {
    x11::X11Screen screen;
    EXPECT_EQ(screen.PrimarySize(), (platform::ScreenSize{kPrimaryWidth, kScreenHeight}));
    ASSERT_TRUE(SetCrtc(0, m_fullMode));
    EXPECT_EQ(screen.PrimarySize(), (platform::ScreenSize{kScreenWidth, kScreenHeight}));
    ASSERT_TRUE(SetCrtc(kLeftOfPrimary, m_halfMode));
    EXPECT_EQ(screen.PrimarySize(), (platform::ScreenSize{kPrimaryWidth, kScreenHeight}));
}

// With no primary output named, the one monitor there is stands for the primary one; the
// rest of the root is no monitor's.
TEST_F(PrimaryMonitorTest, WithoutAPrimaryOutputTheFirstMonitorIsThePrimaryOne) {
    xcb_randr_set_output_primary(Connection(), Root(), XCB_NONE);
    ASSERT_TRUE(m_x->Sync("no primary output"));
    x11::X11Screen screen;
    EXPECT_EQ(screen.Monitors(), (platform::MonitorList{{kLeftOfPrimary, 0, kPrimaryWidth, kScreenHeight}}));
    EXPECT_EQ(screen.PrimarySize(), (platform::ScreenSize{kPrimaryWidth, kScreenHeight}));
}

TEST_F(PrimaryMonitorTest, ACentredPictureSitsInTheMiddleOfThePrimaryMonitor) {
    const std::string path = SavedImage(Solid(64, 48, Qt::green), "green.png");
    ASSERT_TRUE(m_desktop.SetWallpaper(path, Placement::Centered));
    const int middle = kLeftOfPrimary + kPrimaryWidth / 2;
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(middle, 240), Qt::green, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(middle - 32, 240 - 24), Qt::green, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(middle + 31, 240 + 23), Qt::green, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(middle - 33, 240), Qt::black, 0));
    // The middle of the whole root is the primary monitor's left edge, black.
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(kScreenWidth / 2, 240), Qt::black, 0));
    EXPECT_TRUE(imaging::test::Near(PixelAt(Root(), middle, 240), Qt::green, 0));
}

TEST_F(PrimaryMonitorTest, ALargePictureFillsOnlyThePrimaryMonitor) {
    // 800 x 600, left half red, right half blue: centred, the seam falls on the monitor's middle.
    const int middle = kLeftOfPrimary + kPrimaryWidth / 2;
    const std::string path =
        SavedImage(imaging::test::SplitImage(800, 600, Qt::red, Qt::blue), "big.png");
    ASSERT_TRUE(m_desktop.SetWallpaper(path, Placement::Centered));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(kLeftOfPrimary, 0), Qt::red, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(middle - 1, 240), Qt::red, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(middle, 240), Qt::blue, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(kScreenWidth - 1, 479), Qt::blue, 0));
    for (const auto& [x, y] : {std::pair{0, 0}, {kLeftOfPrimary - 1, 240}, {100, 479}}) {
        EXPECT_TRUE(imaging::test::Near(WallpaperAt(x, y), Qt::black, 0)) << x << "," << y;
    }
}

TEST_F(PrimaryMonitorTest, TilesStartAtThePrimaryMonitorsCornerAndStayOnIt) {
    QImage tile = Solid(50, 40, Qt::red);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            tile.setPixel(x, y, QColor(Qt::blue).rgb());
        }
    }
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(tile, "tile.png"), Placement::Tiled));
    for (const auto& [x, y] : {std::pair{0, 0}, {50, 0}, {0, 40}, {250, 440}}) {
        EXPECT_TRUE(imaging::test::Near(WallpaperAt(kLeftOfPrimary + x + 5, y + 5), Qt::blue, 0))
            << x << "," << y;
        EXPECT_TRUE(imaging::test::Near(WallpaperAt(kLeftOfPrimary + x + 25, y + 20), Qt::red, 0))
            << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{5, 5}, {kLeftOfPrimary - 1, 200}, {200, 470}}) {
        EXPECT_TRUE(imaging::test::Near(WallpaperAt(x, y), Qt::black, 0)) << x << "," << y;
    }
}

// Two monitors of different sizes splitting the one output: a tall one at the root's corner
// and the primary one beside it, wider and shorter. Below the primary one lies a part of the
// root no monitor shows.
class TwoMonitorsTest : public X11Test {
protected:
    static constexpr platform::MonitorArea kTall{0, 0, 280, 480};
    static constexpr platform::MonitorArea kPrimary{280, 0, 360, 300};
    static constexpr QPoint kNoMonitor{500, 400};

    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped()) return;
        m_monitors = std::make_unique<testing_support::TestMonitors>();
        if (!m_monitors->Set({{kTall.x, kTall.y, kTall.width, kTall.height, false},
                              {kPrimary.x, kPrimary.y, kPrimary.width, kPrimary.height, true}})) {
            GTEST_SKIP() << "this X server has no RandR monitors: " << m_monitors->Error();
        }
    }

    static QPoint Middle(const platform::MonitorArea& monitor) {
        return QPoint(monitor.x + monitor.width / 2, monitor.y + monitor.height / 2);
    }

    std::unique_ptr<testing_support::TestMonitors> m_monitors;
};

// The output's CRTC covers the whole root; the monitors split it, and the program measures
// pictures for the primary one.
TEST_F(TwoMonitorsTest, TheScreenIsThePrimaryMonitorNotTheOutput) {
    x11::X11Screen screen;
    EXPECT_EQ(screen.Monitors(), (platform::MonitorList{kPrimary, kTall}));
    EXPECT_EQ(screen.PrimarySize(), (platform::ScreenSize{kPrimary.width, kPrimary.height}));
}

TEST_F(TwoMonitorsTest, ASmallCentredPictureSitsInTheMiddleOfEachMonitor) {
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(64, 48, Qt::green), "green.png"), Placement::Centered));
    for (const platform::MonitorArea& monitor : {kPrimary, kTall}) {
        const QPoint middle = Middle(monitor);
        SCOPED_TRACE(std::to_string(monitor.x));
        EXPECT_EQ(WallpaperAt(middle.x(), middle.y()), QColor(Qt::green));
        EXPECT_EQ(WallpaperAt(middle.x() - 32, middle.y() - 24), QColor(Qt::green));
        EXPECT_EQ(WallpaperAt(middle.x() + 31, middle.y() + 23), QColor(Qt::green));
        EXPECT_EQ(WallpaperAt(middle.x() - 33, middle.y()), QColor(Qt::black));
        EXPECT_EQ(WallpaperAt(middle.x(), middle.y() + 24), QColor(Qt::black));
        EXPECT_EQ(PixelAt(Root(), middle.x(), middle.y()), QColor(Qt::green));
    }
    EXPECT_EQ(WallpaperAt(kNoMonitor.x(), kNoMonitor.y()), QColor(Qt::black));
}

// 800 x 600, left half red, right half blue: each monitor shows the middle, the seam on its
// own middle column, and no black.
TEST_F(TwoMonitorsTest, ALargeCentredPictureFillsEachMonitorWithItsMiddle) {
    const std::string path = SavedImage(imaging::test::SplitImage(800, 600, Qt::red, Qt::blue), "big.png");
    ASSERT_TRUE(m_desktop.SetWallpaper(path, Placement::Centered));
    for (const platform::MonitorArea& monitor : {kPrimary, kTall}) {
        SCOPED_TRACE(std::to_string(monitor.x));
        const QPoint middle = Middle(monitor);
        EXPECT_EQ(WallpaperAt(monitor.x, monitor.y), QColor(Qt::red));
        EXPECT_EQ(WallpaperAt(middle.x() - 1, middle.y()), QColor(Qt::red));
        EXPECT_EQ(WallpaperAt(middle.x(), middle.y()), QColor(Qt::blue));
        EXPECT_EQ(WallpaperAt(monitor.x + monitor.width - 1, monitor.y + monitor.height - 1), QColor(Qt::blue));
    }
    EXPECT_EQ(WallpaperAt(kNoMonitor.x(), kNoMonitor.y()), QColor(Qt::black));
}

TEST_F(TwoMonitorsTest, TilesStartAtEachMonitorsCorner) {
    QImage tile = Solid(50, 40, Qt::red);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) tile.setPixel(x, y, QColor(Qt::blue).rgb());
    }
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(tile, "tile.png"), Placement::Tiled));
    for (const platform::MonitorArea& monitor : {kPrimary, kTall}) {
        for (const auto& [x, y] : {std::pair{0, 0}, {50, 0}, {0, 40}, {200, 240}}) {
            EXPECT_EQ(WallpaperAt(monitor.x + x + 5, monitor.y + y + 5), QColor(Qt::blue)) << monitor.x << ": " << x << "," << y;
            EXPECT_EQ(WallpaperAt(monitor.x + x + 25, monitor.y + y + 20), QColor(Qt::red)) << monitor.x << ": " << x << "," << y;
        }
    }
    // The tall monitor's last column of tiles is cut where the primary monitor starts afresh.
    EXPECT_EQ(WallpaperAt(kTall.width - 1, 5), QColor(Qt::red));
    EXPECT_EQ(WallpaperAt(kNoMonitor.x(), kNoMonitor.y()), QColor(Qt::black));
}

TEST_F(TwoMonitorsTest, APageLeavesEveryMonitorBlack) {
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(640, 480, Qt::white), "white.png"), Placement::Centered));
    ASSERT_EQ(WallpaperAt(Middle(kTall).x(), Middle(kTall).y()), QColor(Qt::white));
    const std::string page = m_dir.File("wall.html");
    imaging::test::WriteBytes(page, "<html><body>page</body></html>\r\n");
    ASSERT_TRUE(m_desktop.SetWallpaper(page, Placement::Tiled));
    for (const platform::MonitorArea& monitor : {kPrimary, kTall}) {
        EXPECT_EQ(WallpaperAt(Middle(monitor).x(), Middle(monitor).y()), QColor(Qt::black));
    }
}

// One picture per monitor: each is placed on its own monitor as if it were the only one
// (centred, tiled from its corner, or a converted picture's pixels), and the primary's never
// reaches the other.
TEST_F(TwoMonitorsTest, EachMonitorShowsItsOwnPicture) {
    const std::string green = SavedImage(Solid(64, 48, Qt::green), "green.png");
    const std::string split = SavedImage(imaging::test::SplitImage(800, 600, Qt::red, Qt::blue), "big.png");
    QImage tileImage = Solid(50, 40, Qt::red);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) tileImage.setPixel(x, y, QColor(Qt::blue).rgb());
    }
    const std::string tile = SavedImage(tileImage, "tile.png");
    // A converted picture of the tall monitor's size: its pixels go with it, the file is not read.
    auto pixels = std::shared_ptr<std::uint8_t>(new std::uint8_t[kTall.width * kTall.height * 4],
                                                std::default_delete<std::uint8_t[]>());
    for (int i = 0; i < kTall.width * kTall.height; ++i) {
        pixels.get()[4 * i] = 255;  // blue
        pixels.get()[4 * i + 1] = 0;
        pixels.get()[4 * i + 2] = 0;
        pixels.get()[4 * i + 3] = 0;
    }
    const platform::ConvertedPicture shrunk{kTall.width, kTall.height, pixels};

    // Centred green on the primary, tiles on the tall monitor.
    ASSERT_TRUE(m_desktop.SetMonitorWallpapers({{green, Placement::Centered, nullptr, kPrimary}, {tile, Placement::Tiled, nullptr, kTall}}));
    const QPoint middle = Middle(kPrimary);
    EXPECT_EQ(WallpaperAt(middle.x(), middle.y()), QColor(Qt::green));
    EXPECT_EQ(WallpaperAt(middle.x() - 33, middle.y()), QColor(Qt::black));
    EXPECT_EQ(WallpaperAt(kPrimary.x + 5, kPrimary.y + 5), QColor(Qt::black)) << "no tiles on the primary";
    for (const auto& [x, y] : {std::pair{0, 0}, {50, 0}, {0, 40}, {200, 240}}) {
        EXPECT_EQ(WallpaperAt(kTall.x + x + 5, kTall.y + y + 5), QColor(Qt::blue)) << x << "," << y;
        EXPECT_EQ(WallpaperAt(kTall.x + x + 25, kTall.y + y + 20), QColor(Qt::red)) << x << "," << y;
    }
    EXPECT_EQ(WallpaperAt(Middle(kTall).x(), Middle(kTall).y() - 100), QColor(Qt::red));

    // The large split picture centred on the primary, the shrunk one filling the tall monitor.
    ASSERT_TRUE(m_desktop.SetMonitorWallpapers({{split, Placement::Centered, nullptr, kPrimary},
                                                {m_dir.File("absent.bmp"), Placement::Centered, &shrunk, kTall}}));
    EXPECT_EQ(WallpaperAt(middle.x() - 1, middle.y()), QColor(Qt::red));
    EXPECT_EQ(WallpaperAt(middle.x(), middle.y()), QColor(Qt::blue));
    EXPECT_EQ(WallpaperAt(kPrimary.x, kPrimary.y), QColor(Qt::red));
    for (const auto& [x, y] : {std::pair{0, 0}, {kTall.width - 1, kTall.height - 1}, {140, 240}}) {
        EXPECT_EQ(WallpaperAt(kTall.x + x, kTall.y + y), QColor(Qt::blue)) << x << "," << y;
    }
    EXPECT_EQ(PixelAt(Root(), kTall.x + 10, kTall.y + 10), QColor(Qt::blue));
    EXPECT_EQ(WallpaperAt(kNoMonitor.x(), kNoMonitor.y()), QColor(Qt::black));
}

// The program with PerMonitor 1 on the server's two monitors: the primary shows the current
// entry and the other the next one, and "next" moves both by one entry, wrapping at the end.
TEST_F(TwoMonitorsTest, TheProgramShowsAnEntryPerMonitorAndMovesBothOnNext) {
    const std::vector<QColor> colours{Qt::red, Qt::green, Qt::blue};
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        paths.push_back(SavedImage(Solid(64, 48, colours[i]), ("entry" + std::to_string(i) + ".png").c_str()));
    }
    x11::X11Screen screen;
    testing_support::TestApp app(screen, m_desktop);
    testing_support::Wallpapers(app.Dir()).WriteList(paths);
    app.Dir().Write("Tavolin.ini", "[OPTION]\r\nPerMonitor=1\r\nStyle=0\r\n");
    CWallpaperDlg& window = app.StartProgram();
    const auto shown = [&](const platform::MonitorArea& monitor) {
        const QPoint middle = Middle(monitor);
        return WallpaperAt(middle.x(), middle.y());
    };
    EXPECT_EQ(shown(kPrimary), colours[0]);
    EXPECT_EQ(shown(kTall), colours[1]);
    for (std::size_t step = 1; step <= 3; ++step) {
        ASSERT_TRUE(ui::input::Click(*window.GetDlgItem(res::IDC_NEXT)));
        app.Pump();
        EXPECT_EQ(shown(kPrimary), colours[step % 3]) << step;
        EXPECT_EQ(shown(kTall), colours[(step + 1) % 3]) << step;
    }
}

TEST_F(X11Test, CentredPictureSitsInTheMiddleOnBlack) {
    const std::string path = SavedImage(Solid(64, 48, Qt::green), "green.png");
    ASSERT_TRUE(m_desktop.SetWallpaper(path, Placement::Centered));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320, 240), Qt::green, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320 - 32, 240 - 24), Qt::green, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320 + 31, 240 + 23), Qt::green, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320 - 33, 240), Qt::black, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(0, 0), Qt::black, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(639, 479), Qt::black, 0));
    // The root itself shows it too: it was given the pixmap as background and cleared.
    EXPECT_TRUE(imaging::test::Near(PixelAt(Root(), 320, 240), Qt::green, 0));
    EXPECT_TRUE(imaging::test::Near(PixelAt(Root(), 5, 5), Qt::black, 0));
}

TEST_F(X11Test, CentredPictureLargerThanTheScreenIsCroppedAroundItsMiddle) {
    // 800 x 600: left half red, right half blue, so the screen's middle column is the seam.
    const std::string path =
        SavedImage(imaging::test::SplitImage(800, 600, Qt::red, Qt::blue), "big.png");
    ASSERT_TRUE(m_desktop.SetWallpaper(path, Placement::Centered));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(0, 0), Qt::red, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(319, 240), Qt::red, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320, 240), Qt::blue, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(639, 479), Qt::blue, 0));
}

TEST_F(X11Test, CentredJpegLargerThanTheScreenIsCropped) {
    const std::string path = SavedImage(
        imaging::test::StackedImage(1000, 1200, Qt::red, Qt::blue), "big.jpg", "JPG");
    ASSERT_TRUE(m_desktop.SetWallpaper(path, Placement::Centered));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320, 100), Qt::red));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320, 400), Qt::blue));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(0, 0), Qt::red));
}

TEST_F(X11Test, TransparentPartsShowTheBlackBackground) {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(qRgba(255, 0, 0, 128));
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(image, "glass.png"), Placement::Centered));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320, 240), QColor(128, 0, 0), 2));
}

TEST_F(X11Test, TiledPictureRepeatsFromTheTopLeftCorner) {
    // Red with a blue 10 x 10 corner that marks where each copy starts; the taller tile comes
    // to the server in more than one band before it is repeated.
    for (const auto& [width, height] : {std::pair{50, 40}, {70, 150}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        QImage tile = Solid(width, height, Qt::red);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                tile.setPixel(x, y, QColor(Qt::blue).rgb());
            }
        }
        const std::string name = "tile" + std::to_string(height) + ".png";
        const std::string path = SavedImage(tile, name.c_str());
        ASSERT_TRUE(m_desktop.SetWallpaper(path, Placement::Tiled));
        for (const auto& [x, y] : {std::pair{0, 0}, {width, 0}, {0, height}, {width * 8, height * 2},
                                   {width * 5, height * 3}}) {
            EXPECT_TRUE(imaging::test::Near(WallpaperAt(x + 5, y + 5), Qt::blue, 0)) << x << "," << y;
            EXPECT_TRUE(imaging::test::Near(WallpaperAt(x + 25, y + 20), Qt::red, 0)) << x << "," << y;
        }
        EXPECT_TRUE(imaging::test::Near(PixelAt(Root(), width * 8 + 5, height * 2 + 5), Qt::blue, 0));
    }
}

TEST_F(X11Test, TiledPictureLargerThanTheScreenShowsItsTopLeft) {
    const std::string path =
        SavedImage(imaging::test::StackedImage(700, 1000, Qt::red, Qt::blue), "tall.png");
    ASSERT_TRUE(m_desktop.SetWallpaper(path, Placement::Tiled));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(10, 10), Qt::red, 0));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(630, 470), Qt::red, 0));
}

TEST_F(X11Test, EmptyPathMakesTheDesktopBlack) {
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(640, 480, Qt::white), "white.png"),
                                       Placement::Centered));
    ASSERT_TRUE(imaging::test::Near(WallpaperAt(320, 240), Qt::white, 0));
    ASSERT_TRUE(m_desktop.SetWallpaper("", Placement::Centered));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320, 240), Qt::black, 0));
    EXPECT_TRUE(imaging::test::Near(PixelAt(Root(), 320, 240), Qt::black, 0));
}

TEST_F(X11Test, APageMakesTheDesktopBlackForNow) {
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(640, 480, Qt::white), "white.png"),
                                       Placement::Centered));
    const std::string page = m_dir.File("wall.html");
    imaging::test::WriteBytes(page, "<html><body>page</body></html>\r\n");
    ASSERT_TRUE(m_desktop.SetWallpaper(page, Placement::Tiled));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320, 240), Qt::black, 0));
}

TEST_F(X11Test, BothPropertiesNameTheSamePixmapOfTheScreensSize) {
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(10, 10, Qt::red), "r.png"),
                                       Placement::Centered));
    const xcb_pixmap_t pixmap = Wallpaper();
    ASSERT_NE(pixmap, xcb_pixmap_t(XCB_NONE));
    EXPECT_EQ(PixmapProperty("ESETROOT_PMAP_ID"), pixmap);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), pixmap), nullptr);
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->width, kScreenWidth);
    EXPECT_EQ(geometry->height, kScreenHeight);
    EXPECT_EQ(geometry->depth, 24);
    std::free(geometry);
}

TEST_F(X11Test, ANewWallpaperFreesThePreviousOne) {
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(10, 10, Qt::red), "r.png"),
                                       Placement::Centered));
    const xcb_pixmap_t first = Wallpaper();
    ASSERT_TRUE(Exists(first));
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(10, 10, Qt::blue), "b.png"),
                                       Placement::Tiled));
    const xcb_pixmap_t second = Wallpaper();
    EXPECT_NE(second, first);
    EXPECT_EQ(PixmapProperty("ESETROOT_PMAP_ID"), second);
    EXPECT_FALSE(Exists(first));
    EXPECT_TRUE(Exists(second));
    EXPECT_TRUE(imaging::test::Near(WallpaperAt(320, 240), Qt::blue, 0));
}

TEST_F(X11Test, AMissingFileIsAnErrorAndKeepsTheWallpaper) {
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(10, 10, Qt::red), "r.png"),
                                       Placement::Centered));
    const xcb_pixmap_t before = Wallpaper();
    EXPECT_FALSE(m_desktop.SetWallpaper(m_dir.File("gone.png"), Placement::Centered));
    EXPECT_EQ(Wallpaper(), before);
    EXPECT_TRUE(Exists(before));
}

TEST_F(X11Test, ABrokenPictureIsAnErrorAndKeepsTheWallpaper) {
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(10, 10, Qt::red), "r.png"),
                                       Placement::Centered));
    const xcb_pixmap_t before = Wallpaper();
    std::string bytes = imaging::test::ReadBytes(SavedImage(Solid(64, 64, Qt::red), "x.png"));
    bytes[bytes.find("IDAT") + 6] ^= 0x7f;
    const std::string broken = m_dir.File("broken.png");
    imaging::test::WriteBytes(broken, bytes);
    EXPECT_FALSE(m_desktop.SetWallpaper(broken, Placement::Centered));
    EXPECT_EQ(Wallpaper(), before);
}

// The rows before the damage already went to the server; the new pixmap is still never shown.
TEST_F(X11Test, APictureDamagedHalfWayIsAnErrorAndKeepsTheWallpaper) {
    QImage noisy(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y) {
        for (int x = 0; x < noisy.width(); ++x) {
            noisy.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xff, (x * y) & 0xff, (x ^ (y * 5)) & 0xff));
        }
    }
    std::string bytes = imaging::test::ReadBytes(SavedImage(noisy, "noisy.png"));
    const std::string halfWay = m_dir.File("half.png");
    imaging::test::WriteBytes(halfWay, bytes.substr(0, bytes.size() / 2));
    for (Placement placement : {Placement::Centered, Placement::Tiled}) {
        ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(10, 10, Qt::red), "r.png"), Placement::Tiled));
        const xcb_pixmap_t before = Wallpaper();
        EXPECT_FALSE(m_desktop.SetWallpaper(halfWay, placement));
        EXPECT_EQ(Wallpaper(), before);
        EXPECT_TRUE(imaging::test::Near(PixelAt(Root(), 5, 5), Qt::red, 0));
    }
}

TEST_F(X11Test, APictureTooLargeToDecodeIsAnErrorAndKeepsTheWallpaper) {
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(Solid(10, 10, Qt::red), "r.png"),
                                       Placement::Centered));
    const xcb_pixmap_t before = Wallpaper();
    const std::string huge = m_dir.File("huge.png");
    imaging::test::WriteBytes(huge, imaging::test::PngClaimingSize(60000, 60000));
    EXPECT_FALSE(m_desktop.SetWallpaper(huge, Placement::Tiled));
    EXPECT_EQ(Wallpaper(), before);
}

// A plain picture whose pixels at 32 bits would take 281 MB, more than any one decoded image
// may: only the part the screen shows is kept, so it shows.
TEST_F(X11Test, AHugePlainPictureShowsItsMiddle) {
    constexpr int kWidth = 16000;
    constexpr int kHeight = 4400;
    QImage mono(kWidth, kHeight, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < kHeight; ++y) {
        std::memset(mono.scanLine(y), 0x00, kWidth / 16);            // left half red
        std::memset(mono.scanLine(y) + kWidth / 16, 0xff, kWidth / 16);  // right half blue
    }
    ASSERT_TRUE(m_desktop.SetWallpaper(SavedImage(mono, "huge.png"), Placement::Centered));
    EXPECT_EQ(WallpaperAt(0, 0), QColor(Qt::red));
    EXPECT_EQ(WallpaperAt(319, 240), QColor(Qt::red));
    EXPECT_EQ(WallpaperAt(320, 240), QColor(Qt::blue));
    EXPECT_EQ(WallpaperAt(639, 479), QColor(Qt::blue));
}

TEST_F(X11Test, PixelsArriveWhateverTheRequestSize) {
    // A tiny request size forces both rows split across requests and many rows per picture.
    QImage image(300, 20, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x % 256, y * 10, 255 - x % 256));
        }
    }
    for (const size_t chunk : {size_t(64), size_t(300 * 4 * 3 + 8), size_t(1) << 22}) {
        auto writer = x11::X11PixelWriter::ForRoot(Connection(), m_x->Screen(), chunk);
        ASSERT_TRUE(writer);
        const xcb_pixmap_t pixmap = xcb_generate_id(Connection());
        xcb_create_pixmap(Connection(), 24, pixmap, Root(), 320, 40);
        const xcb_gcontext_t gc = xcb_generate_id(Connection());
        xcb_create_gc(Connection(), gc, pixmap, 0, nullptr);
        writer.Value().Put(pixmap, gc, image, QRect(10, 5, 280, 15), QPoint(3, 7));
        ASSERT_TRUE(m_x->Sync("put"));
        for (const auto& [x, y] : {std::pair{0, 0}, {17, 3}, {279, 14}, {150, 8}}) {
            EXPECT_EQ(PixelAt(pixmap, 3 + x, 7 + y).rgb(), image.pixel(10 + x, 5 + y))
                << "chunk " << chunk << " at " << x << "," << y;
        }
        xcb_free_gc(Connection(), gc);
        xcb_free_pixmap(Connection(), pixmap);
    }
}

// What users met: a one-colour picture stored with a 1-bit palette, shrunk into conv.bmp and
// shown, came out black or grey. Shrunk by the image library and painted, it is red on the
// screen.
TEST_F(X11Test, AShrunkOneBitPictureShowsInItsColourOnTheRoot) {
    QImage mono(3000, 500, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 0)});
    mono.fill(0);
    const std::string source = SavedImage(mono, "red.png");
    const std::string converted = m_dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    ASSERT_TRUE(library.ConvertToBmp(source, 640, 106, converted));
    ASSERT_TRUE(m_desktop.SetWallpaper(converted, Placement::Centered));
    EXPECT_EQ(WallpaperAt(320, 240), QColor(Qt::red));
    EXPECT_EQ(WallpaperAt(0, 240), QColor(Qt::red));
    EXPECT_EQ(WallpaperAt(639, 188), QColor(Qt::red));
    EXPECT_EQ(WallpaperAt(320, 10), QColor(Qt::black));  // above the picture
}

// A setter that ended before it retained its pixmap leaves both properties naming an id that
// is free again; the server hands the same client slot, and so the same ids, to the next
// connection, whose first pixmap then has that id. The next wallpaper is still set.
TEST_F(X11Test, AWallpaperNamedByASetterThatEndedUnretainedIsReplaced) {
    xcb_connection_t* setter = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(setter), 0);
    const xcb_pixmap_t stale = xcb_generate_id(setter);
    xcb_create_pixmap(setter, m_x->Screen()->root_depth, stale, Root(), 8, 8);
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            setter, xcb_intern_atom(setter, 0, std::strlen(name), name), nullptr);
        ASSERT_NE(atom, nullptr);
        xcb_change_property(setter, XCB_PROP_MODE_REPLACE, Root(), atom->atom, XCB_ATOM_PIXMAP, 32,
                            1, &stale);
        std::free(atom);
    }
    std::free(xcb_get_input_focus_reply(setter, xcb_get_input_focus(setter), nullptr));
    xcb_disconnect(setter);
    // The server notices the end of a connection in its own time; then the pixmap is gone.
    for (int tries = 0; Exists(stale) && tries < 1000; ++tries) usleep(2000);
    ASSERT_FALSE(Exists(stale));

    const std::string path = SavedImage(Solid(64, 48, Qt::green), "green.png");
    ASSERT_TRUE(m_desktop.SetWallpaper(path, Placement::Centered));
    EXPECT_EQ(WallpaperAt(320, 240), QColor(Qt::green));
}

// A picture with something different in every pixel, some of it translucent, so any slip
// of a row, a column or a channel shows.
QImage Busy(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = (x / 50 + y / 50) % 3 == 0 ? 100 : 255;
            image.setPixel(x, y, qRgba((x * 7 + y) & 0xff, (y * 5) & 0xff, (x ^ y) & 0xff, alpha));
        }
    }
    return image;
}

// What the server holds in a rectangle of a drawable at depth 24: 0x00RRGGBB per pixel.
std::vector<std::uint32_t> ReadRectangle(xcb_connection_t* connection, xcb_drawable_t drawable,
                                         int x, int y, int width, int height) {
    std::vector<std::uint32_t> pixels;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, std::int16_t(x),
                      std::int16_t(y), std::uint16_t(width), std::uint16_t(height), ~0u),
        nullptr);
    if (reply != nullptr && xcb_get_image_data_length(reply) == width * height * 4) {
        pixels.resize(size_t(width) * size_t(height));
        std::memcpy(pixels.data(), xcb_get_image_data(reply), pixels.size() * 4);
        for (std::uint32_t& pixel : pixels) pixel &= 0xffffff;
    }
    std::free(reply);
    return pixels;
}

// The colours of a 32-bit bottom-up BMP as the screen shows them, top row first: 0x00RRGGBB.
std::vector<std::uint32_t> BitmapColours(const std::string& path, int width, int height) {
    const std::string bytes = imaging::test::ReadBytes(path);
    std::vector<std::uint32_t> pixels(size_t(width) * size_t(height));
    if (bytes.size() != size_t(54) + pixels.size() * 4) return {};
    for (int y = 0; y < height; ++y) {
        const char* row = bytes.data() + 54 + size_t(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const auto* bgra = reinterpret_cast<const std::uint8_t*>(row + x * 4);
            pixels[size_t(y) * width + x] = std::uint32_t(bgra[2]) << 16 | bgra[1] << 8 | bgra[0];
        }
    }
    return pixels;
}

// The apply that converts hands conv.bmp over with the pixels it wrote, and the root is painted
// from them: what it then shows is the bitmap, pixel for pixel, placed and cropped as a bitmap
// read from the file would be.
TEST_F(X11Test, AConvertedPictureShowsOnTheRootAsTheBitmapHoldsIt) {
    struct Case {
        int width, height;
        Placement placement;
        int sourceX, sourceY;  // the bitmap's pixel at the root's point below
        int rootX, rootY;
    };
    const Case cases[] = {
        {600, 451, Placement::Centered, 0, 0, 20, 14},
        {700, 500, Placement::Centered, 30, 10, 0, 0},
        {600, 451, Placement::Tiled, 0, 0, 0, 0},
        {700, 500, Placement::Tiled, 0, 0, 0, 0},
    };
    const std::string source = SavedImage(Busy(930, 700), "busy.png");
    const std::string converted = m_dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                     std::to_string(int(c.placement)));
        const auto picture = library.ConvertToBmp(source, c.width, c.height, converted);
        ASSERT_TRUE(picture);
        ASSERT_TRUE(m_desktop.SetConvertedWallpaper(converted, c.placement, picture.Value()));
        const int width = std::min(c.width, kScreenWidth);
        const int height = std::min(c.height, kScreenHeight);
        const std::vector<std::uint32_t> bitmap = BitmapColours(converted, c.width, c.height);
        ASSERT_FALSE(bitmap.empty());
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < height; ++y) {
            const auto row = bitmap.begin() + (c.sourceY + y) * c.width + c.sourceX;
            expected.insert(expected.end(), row, row + width);
        }
        EXPECT_TRUE(ReadRectangle(Connection(), Wallpaper(), c.rootX, c.rootY, width, height) ==
                    expected);
        EXPECT_TRUE(ReadRectangle(Connection(), Root(), c.rootX, c.rootY, width, height) ==
                    expected);
        if (c.rootX > 0) {
            EXPECT_EQ(WallpaperAt(c.rootX - 1, c.rootY), QColor(Qt::black));
        }
        if (c.placement == Placement::Tiled && c.width < kScreenWidth) {
            // The next tile starts again with the bitmap's top-left pixel.
            EXPECT_EQ(WallpaperAt(c.width, 0).rgb() & 0xffffff, bitmap[0]);
        }
    }
}

// The shrunk form: conv.bmp made for the primary monitor shows on each monitor as the bitmap
// holds it, centred there: whole on the primary one; on the narrower, taller one its middle
// columns, with black above and below. The same whether its pixels come from the conversion's
// memory or from the file.
TEST_F(TwoMonitorsTest, AShrunkPictureShowsOnEachMonitorAsTheBitmapHoldsIt) {
    const std::string source = SavedImage(Busy(930, 700), "busy.png");
    const std::string converted = m_dir.File("conv.bmp");
    for (const bool fromMemory : {true, false}) {
        SCOPED_TRACE(fromMemory ? "from memory" : "from the file");
        const auto picture =
            streamimage::StreamingImageLibrary().ConvertToBmp(source, kPrimary.width, kPrimary.height, converted);
        ASSERT_TRUE(picture);
        ASSERT_TRUE(fromMemory ? m_desktop.SetConvertedWallpaper(converted, Placement::Centered, picture.Value())
                               : m_desktop.SetWallpaper(converted, Placement::Centered));
        const std::vector<std::uint32_t> bitmap = BitmapColours(converted, kPrimary.width, kPrimary.height);
        ASSERT_FALSE(bitmap.empty());
        EXPECT_TRUE(ReadRectangle(Connection(), Wallpaper(), kPrimary.x, kPrimary.y, kPrimary.width,
                                  kPrimary.height) == bitmap);

        const int cropped = (kPrimary.width - kTall.width) / 2;
        const int top = (kTall.height - kPrimary.height) / 2;
        std::vector<std::uint32_t> middle;
        for (int y = 0; y < kPrimary.height; ++y) {
            const auto row = bitmap.begin() + y * kPrimary.width + cropped;
            middle.insert(middle.end(), row, row + kTall.width);
        }
        EXPECT_TRUE(ReadRectangle(Connection(), Wallpaper(), kTall.x, kTall.y + top, kTall.width, kPrimary.height) ==
                    middle);
        EXPECT_TRUE(ReadRectangle(Connection(), Root(), kTall.x, kTall.y + top, kTall.width, kPrimary.height) ==
                    middle);
        EXPECT_EQ(WallpaperAt(kTall.x + 10, top - 1), QColor(Qt::black));
        EXPECT_EQ(WallpaperAt(kTall.x + 10, top + kPrimary.height), QColor(Qt::black));
    }
}

// conv.bmp changed by anyone after the conversion wrote it: a file handed over without its
// pixels is read as it now is, never taken for the conversion's pixels.
TEST_F(X11Test, ABitmapChangedAfterItsConversionIsReadAnew) {
    enum class Change { ReplacedByAnotherFile, RewrittenLarger, RewrittenAtTheSameSizeLater };
    for (const Change change : {Change::ReplacedByAnotherFile, Change::RewrittenLarger,
                                Change::RewrittenAtTheSameSizeLater}) {
        SCOPED_TRACE(int(change));
        const std::string red = SavedImage(Solid(800, 600, Qt::red), "red.png");
        const std::string blue = SavedImage(Solid(800, 600, Qt::blue), "blue.png");
        const std::string converted = m_dir.File("conv.bmp");
        const std::string other = m_dir.File("other.bmp");
        streamimage::StreamingImageLibrary library;
        ASSERT_TRUE(library.ConvertToBmp(red, 400, 300, converted));
        switch (change) {
            case Change::ReplacedByAnotherFile:
                // Another library object, so the file's pixels are nowhere in memory.
                ASSERT_TRUE(streamimage::StreamingImageLibrary().ConvertToBmp(blue, 400, 300, other));
                ASSERT_EQ(std::rename(other.c_str(), converted.c_str()), 0);
                break;
            case Change::RewrittenLarger:
                imaging::test::WriteBytes(converted, imaging::test::TopDownBmp(Solid(410, 300, Qt::blue)));
                break;
            case Change::RewrittenAtTheSameSizeLater: {
                ASSERT_TRUE(streamimage::StreamingImageLibrary().ConvertToBmp(blue, 400, 300, other));
                const std::string bytes = imaging::test::ReadBytes(other);
                std::FILE* file = std::fopen(converted.c_str(), "r+b");
                ASSERT_NE(file, nullptr);
                ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
                std::fclose(file);
                // A write within the file system's clock tick may keep the time; the writer's
                // own time stamp says when it was.
                struct stat status{};
                ASSERT_EQ(stat(converted.c_str(), &status), 0);
                const timespec times[2] = {status.st_atim,
                                           {status.st_mtim.tv_sec + 2, status.st_mtim.tv_nsec}};
                ASSERT_EQ(utimensat(AT_FDCWD, converted.c_str(), times, 0), 0);
                break;
            }
        }
        ASSERT_TRUE(m_desktop.SetWallpaper(converted, Placement::Centered));
        EXPECT_EQ(WallpaperAt(320, 240), QColor(Qt::blue));
    }
}

}  // namespace
