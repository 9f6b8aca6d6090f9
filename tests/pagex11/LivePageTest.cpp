// The real page program on a real X server (Xvfb, 1280 x 1024, no window manager): what the
// screen shows while a page runs, the page window's kind and place, and its end when a picture
// comes; a page on every monitor, and a page's picture pixel for pixel at every scale. The
// screen is read back from the root window, children included.
#include <gtest/gtest.h>
#include <signal.h>
#include <xcb/xcb.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestImages.h"
#include "TestMonitors.h"
#include "compose/ScrollPage.h"
#include "platform/page/PageDesktop.h"
#include "platform/x11/X11Connection.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/x11/X11RootDesktop.h"

namespace {

using platform::Placement;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kImageWidth = 3000;
constexpr int kImageHeight = 2000;
// Every pixel of the test picture has this much blue, so the screen shows when it is there.
constexpr int kPictureBlue = 160;
// The web engine starts slowly on a loaded machine; only a failing test waits this long.
constexpr std::chrono::seconds kPatience{60};

bool ProcessExists(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

// Red grows to the right and green downwards, so every scroll position shows other colours.
QImage PositionPicture() {
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    for (int y = 0; y < kImageHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kImageWidth; ++x) {
            line[x] = qRgb(x * 255 / (kImageWidth - 1), y * 255 / (kImageHeight - 1), kPictureBlue);
        }
    }
    return image;
}

class LivePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no X display (ctest runs these under xvfb-run)";
        }
        auto opened = x11::X11Connection::Open();
        ASSERT_TRUE(opened) << opened.GetError().message;
        m_x = std::move(opened.Value());
        ASSERT_EQ(m_x->Screen()->width_in_pixels, kScreenWidth);
        ASSERT_EQ(m_x->Screen()->height_in_pixels, kScreenHeight);
        // A black desktop to begin with, so that "not black" means the page.
        ASSERT_TRUE(m_root.SetWallpaper("", Placement::Centered));
    }

    xcb_connection_t* Connection() const { return m_x->Get(); }
    xcb_window_t Root() const { return m_x->Screen()->root; }

    // A picture in a folder whose name a page must carry intact: Japanese, blanks, '&', '#'.
    std::string PicturePath() {
        const std::string path = m_dir.File("写真 & 絵/大きな 絵 #1.png");
        m_dir.Write("写真 & 絵/.keep", "");
        imaging::test::SaveImage(PositionPicture(), path, "PNG");
        return path;
    }

    // wall.html for the picture as the program writes it: the border walk on this screen.
    std::string BorderWalkPage() {
        const std::optional<std::string> text = compose::ScrollPageText(
            {kImageWidth, kImageHeight}, {kScreenWidth, kScreenHeight}, PicturePath());
        EXPECT_TRUE(text);
        m_dir.Write("wall.html", text.value_or(""));
        return m_dir.File("wall.html");
    }

    // wall.html with the border walk of a picture on a desktop of the given size, as the
    // program writes it.
    std::string BorderWalkPageOf(const QImage& picture, int desktopWidth, int desktopHeight) {
        const std::string path = m_dir.File("picture.png");
        imaging::test::SaveImage(picture, path, "PNG");
        const std::optional<std::string> text =
            compose::ScrollPageText({picture.width(), picture.height()}, {desktopWidth, desktopHeight}, path);
        EXPECT_TRUE(text);
        m_dir.Write("wall.html", text.value_or(""));
        return m_dir.File("wall.html");
    }

    static bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The screen's pixels in a rectangle, as 0x00RRGGBB (depth 24).
    std::vector<std::uint32_t> Screen(int x, int y, int width, int height) const {
        std::vector<std::uint32_t> pixels;
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            Connection(),
            xcb_get_image(Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, Root(), std::int16_t(x),
                          std::int16_t(y), std::uint16_t(width), std::uint16_t(height), ~0u),
            nullptr);
        if (reply != nullptr && xcb_get_image_data_length(reply) >= 4 * width * height) {
            pixels.resize(size_t(width) * size_t(height));
            std::memcpy(pixels.data(), xcb_get_image_data(reply), pixels.size() * 4);
        }
        std::free(reply);
        for (std::uint32_t& pixel : pixels) pixel &= 0xffffff;
        return pixels;
    }

    static bool IsPicture(std::uint32_t pixel) {
        const int blue = int(pixel & 0xff);
        return std::abs(blue - kPictureBlue) <= 6;
    }

    // Waits until the whole screen, sampled on a grid, shows the picture.
    bool WaitForPicture() const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            bool everywhere = true;
            for (int y = 0; y < kScreenHeight && everywhere; y += 256) {
                for (std::uint32_t pixel : Screen(0, y, kScreenWidth, 1)) {
                    everywhere = everywhere && IsPicture(pixel);
                }
            }
            if (everywhere) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    xcb_atom_t Atom(const char* name) const {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            Connection(), xcb_intern_atom(Connection(), 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    std::vector<std::uint32_t> Property(xcb_window_t window, const char* name) const {
        std::vector<std::uint32_t> values;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            Connection(),
            xcb_get_property(Connection(), 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr);
        if (reply != nullptr && reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

    // The root's mapped children from the bottom of the stack to the top.
    std::vector<xcb_window_t> MappedChildren() const {
        std::vector<xcb_window_t> mapped;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), Root()), nullptr);
        if (tree == nullptr) return mapped;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                Connection(), xcb_get_window_attributes(Connection(), children[i]), nullptr);
            if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
                mapped.push_back(children[i]);
            }
            std::free(attributes);
        }
        std::free(tree);
        return mapped;
    }

    // A plain window of the test's own, white, mapped at (x, y).
    xcb_window_t OpenWindow(int x, int y, int width, int height) {
        const xcb_window_t window = xcb_generate_id(Connection());
        const std::uint32_t values[] = {m_x->Screen()->white_pixel};
        xcb_create_window(Connection(), XCB_COPY_FROM_PARENT, window, Root(), std::int16_t(x),
                          std::int16_t(y), std::uint16_t(width), std::uint16_t(height), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL,
                          values);
        xcb_map_window(Connection(), window);
        EXPECT_TRUE(m_x->Sync("opening a window"));
        return window;
    }

    imaging::test::TempDir m_dir;
    std::unique_ptr<x11::X11Connection> m_x;
    streamimage::StreamingImageLibrary m_images;
    x11::X11RootDesktop m_root{m_images};
    // What the page desktop told, joined; it tells from the page process's threads too.
    std::string Reports() const {
        std::lock_guard lock(m_reportsMutex);
        std::string joined;
        for (const std::string& line : m_reports) joined += line + "\n";
        return joined;
    }

    mutable std::mutex m_reportsMutex;
    std::vector<std::string> m_reports;
    page::PageDesktop m_desktop{m_root, TAVOLIN_PAGE_PROGRAM, page::PageSurface::DesktopWindow,
                                [this](const std::string& line) {
                                    std::lock_guard lock(m_reportsMutex);
                                    m_reports.push_back(line);
                                }};
};

TEST_F(LivePageTest, TheBorderWalkShowsTheWholeScreenOfPictureAndMoves) {
    ASSERT_TRUE(m_desktop.SetWallpaper(BorderWalkPage(), Placement::Tiled));
    ASSERT_TRUE(WaitForPicture()) << "the picture never filled the screen";
    const std::vector<std::uint32_t> before = Screen(0, 0, kScreenWidth, 8);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::vector<std::uint32_t> after = Screen(0, 0, kScreenWidth, 8);
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before, after) << "the picture stood still for a second";
    EXPECT_EQ(Reports(), "");
}

TEST_F(LivePageTest, ThePageWindowIsADesktopWindowBelowAllOthers) {
    const xcb_window_t mine = OpenWindow(100, 100, 200, 150);
    ASSERT_TRUE(m_desktop.SetWallpaper(BorderWalkPage(), Placement::Tiled));
    ASSERT_TRUE(WaitForPicture());

    const std::vector<xcb_window_t> mapped = MappedChildren();
    ASSERT_GE(mapped.size(), 2u);
    const xcb_window_t bottom = mapped.front();
    // The first type is the one a window manager honours; Qt adds NORMAL for old ones.
    const std::vector<std::uint32_t> types = Property(bottom, "_NET_WM_WINDOW_TYPE");
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), Atom("_NET_WM_WINDOW_TYPE_DESKTOP"));
    const std::vector<std::uint32_t> state = Property(bottom, "_NET_WM_STATE");
    for (const char* wanted : {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR"}) {
        EXPECT_NE(std::find(state.begin(), state.end(), Atom(wanted)), state.end()) << wanted;
    }
    // WM_HINTS: flags, then input; the window asks for no keyboard focus.
    const std::vector<std::uint32_t> hints = Property(bottom, "WM_HINTS");
    ASSERT_GE(hints.size(), 2u);
    EXPECT_TRUE(hints[0] & 1u);
    EXPECT_EQ(hints[1], 0u);

    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), bottom), nullptr);
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->x, 0);
    EXPECT_EQ(geometry->y, 0);
    EXPECT_EQ(geometry->width, kScreenWidth);
    EXPECT_EQ(geometry->height, kScreenHeight);
    std::free(geometry);

    // Our window, opened first, stays above the page and shows.
    EXPECT_NE(std::find(mapped.begin(), mapped.end(), mine), mapped.end());
    for (std::uint32_t pixel : Screen(150, 150, 100, 1)) {
        EXPECT_EQ(pixel, 0xffffffu);
    }
    xcb_destroy_window(Connection(), mine);
}

TEST_F(LivePageTest, APictureEndsThePageAndShows) {
    ASSERT_TRUE(m_desktop.SetWallpaper(BorderWalkPage(), Placement::Tiled));
    ASSERT_TRUE(WaitForPicture());
    const pid_t page = m_desktop.PageProcessId();
    ASSERT_NE(page, 0);

    const std::string red = m_dir.File("red.png");
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    imaging::test::SaveImage(image, red, "PNG");
    ASSERT_TRUE(m_desktop.SetWallpaper(red, Placement::Centered));
    EXPECT_FALSE(ProcessExists(page));
    EXPECT_EQ(m_desktop.PageProcessId(), 0);
    EXPECT_EQ(Screen(kScreenWidth / 2, kScreenHeight / 2, 1, 1), std::vector<std::uint32_t>{0xff0000u});
    EXPECT_EQ(Screen(10, 10, 1, 1), std::vector<std::uint32_t>{0u});
    EXPECT_EQ(Reports(), "");
}

// Two monitors of different sizes splitting the one output, the primary one beside a wider,
// shorter one; the page, written for the primary one, shows on both, and the part of the root
// no monitor shows stays black. When the output is one monitor again, the page covers it.
TEST_F(LivePageTest, EveryMonitorShowsThePage) {
    struct Area {
        int x, y, width, height;
    };
    const Area wide{0, 0, 800, 600};
    const Area primary{800, 0, 480, 1024};
    testing_support::TestMonitors monitors;
    if (!monitors.Set({{wide.x, wide.y, wide.width, wide.height, false},
                       {primary.x, primary.y, primary.width, primary.height, true}})) {
        GTEST_SKIP() << "this X server has no RandR monitors: " << monitors.Error();
    }
    const auto showsPicture = [&](const Area& area) {
        for (int y = area.y; y < area.y + area.height; y += 100) {
            for (std::uint32_t pixel : Screen(area.x, y, area.width, 1)) {
                if (!IsPicture(pixel)) return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(m_desktop.SetWallpaper(BorderWalkPageOf(PositionPicture(), primary.width, primary.height),
                                       Placement::Tiled));
    EXPECT_TRUE(WaitFor([&] { return showsPicture(primary) && showsPicture(wide); }))
        << "the page did not fill both monitors";
    for (std::uint32_t pixel : Screen(0, 700, 800, 1)) EXPECT_EQ(pixel, 0u);

    ASSERT_TRUE(monitors.Set({}));
    EXPECT_TRUE(WaitFor([&] { return showsPicture({0, 0, kScreenWidth, kScreenHeight}); }))
        << "the page did not follow the monitors";
    EXPECT_EQ(Reports(), "");
}

// A checkerboard of single pixels, larger than the screen by 120 x 76 pixels, whose last eight
// columns and rows are red: the page shows it pixel for pixel and its walk reaches the picture's
// right and bottom edges, whatever scale the session asks of Qt programs.
TEST_F(LivePageTest, ThePictureShowsPixelForPixelAtEveryScale) {
    constexpr int kWidth = kScreenWidth + 120;
    constexpr int kHeight = kScreenHeight + 76;
    constexpr int kEdge = 8;
    QImage checkerboard(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(checkerboard.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const bool edge = x >= kWidth - kEdge || y >= kHeight - kEdge;
            line[x] = edge ? qRgb(255, 0, 0) : (x + y) % 2 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
    const std::string page = BorderWalkPageOf(checkerboard, kScreenWidth, kScreenHeight);

    struct Scale {
        const char* what;
        const char* variable;  // for the page program's environment
        const char* value;
        const char* resources;  // the X resources the session sets on the root
    };
    const Scale scales[] = {
        {"Xft.dpi 192", nullptr, nullptr, "Xft.dpi:\t192\n"},
        {"QT_SCALE_FACTOR 2", "QT_SCALE_FACTOR", "2", nullptr},
        {"QT_SCALE_FACTOR 1.5", "QT_SCALE_FACTOR", "1.5", nullptr},
    };
    xcb_intern_atom_reply_t* resourceAtom = xcb_intern_atom_reply(
        Connection(), xcb_intern_atom(Connection(), 0, 16, "RESOURCE_MANAGER"), nullptr);
    ASSERT_NE(resourceAtom, nullptr);
    const xcb_atom_t resourceManager = resourceAtom->atom;
    std::free(resourceAtom);
    for (const Scale& scale : scales) {
        SCOPED_TRACE(scale.what);
        if (scale.variable != nullptr) setenv(scale.variable, scale.value, 1);
        if (scale.resources != nullptr) {
            xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, Root(), resourceManager,
                                XCB_ATOM_STRING, 8, std::uint32_t(std::strlen(scale.resources)), scale.resources);
            ASSERT_TRUE(m_x->Sync("setting the X resources"));
        }
        ASSERT_TRUE(m_desktop.SetWallpaper(page, Placement::Tiled));
        const bool reachedTheCorner = WaitFor([&] {
            const std::vector<std::uint32_t> corner = Screen(kScreenWidth - kEdge, kScreenHeight - kEdge, kEdge, kEdge);
            return !corner.empty() && std::all_of(corner.begin(), corner.end(), [](auto p) { return p == 0xff0000u; });
        });
        EXPECT_TRUE(reachedTheCorner) << "the walk never showed the picture's bottom right corner";
        // Where the walk now stands, the screen is the checkerboard itself: every pixel black or
        // white and unlike its neighbours.
        const int size = 64;
        const std::vector<std::uint32_t> middle = Screen(kScreenWidth / 2, kScreenHeight / 2, size, size);
        ASSERT_EQ(middle.size(), size_t(size * size));
        int grey = 0;
        int alike = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint32_t pixel = middle[size_t(y * size + x)];
                if (pixel != 0u && pixel != 0xffffffu) ++grey;
                if (x > 0 && pixel == middle[size_t(y * size + x - 1)]) ++alike;
                if (y > 0 && pixel == middle[size_t((y - 1) * size + x)]) ++alike;
            }
        }
        EXPECT_EQ(grey, 0) << "pixels neither black nor white: the picture is scaled";
        EXPECT_EQ(alike, 0) << "neighbours of the same colour: the picture is scaled";
        ASSERT_TRUE(m_desktop.SetWallpaper("", Placement::Centered));
        if (scale.variable != nullptr) unsetenv(scale.variable);
        if (scale.resources != nullptr) {
            xcb_delete_property(Connection(), Root(), resourceManager);
            ASSERT_TRUE(m_x->Sync("removing the X resources"));
        }
    }
    EXPECT_EQ(Reports(), "");
}

}  // namespace
