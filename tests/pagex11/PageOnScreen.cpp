#include "PageOnScreen.h"

#include <signal.h>
#include <stdlib.h>

#include <QImage>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace page::test {

bool IsNear(std::uint32_t pixel, std::uint32_t colour) {
    for (int shift : {0, 8, 16}) {
        const int got = int((pixel >> shift) & 0xff);
        const int wanted = int((colour >> shift) & 0xff);
        if (std::abs(got - wanted) > 8) return false;
    }
    return true;
}

const char kQuietPage[] = R"HTML(<html><body style="background:#00f"></body></html>
)HTML";

const char kEndlessPage[] = R"HTML(<html><body style="background:#00f"><script>
requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => { for (;;) {} }, 0)));
</script></body></html>
)HTML";

void PageOnScreenTest::SetUp() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        GTEST_SKIP() << "no X display (ctest runs these under xvfb-run)";
    }
    RelaxEngineChecksForChildren();
    auto opened = x11::X11Connection::Open();
    ASSERT_TRUE(opened) << opened.GetError().message;
    m_x = std::move(opened.Value());
    ASSERT_TRUE(m_root.SetWallpaper("", platform::Placement::Centered));
}

std::string PageOnScreenTest::WritePage(const std::string& name, const std::string& text) {
    m_dir.Write(name, text);
    return m_dir.File(name);
}

void PageOnScreenTest::PaintDesktop(std::uint32_t colour) {
    QImage image(ScreenWidth(), ScreenHeight(), QImage::Format_RGB32);
    image.fill(QColor::fromRgb(colour));
    const std::string path = m_dir.File("desktop.png");
    imaging::test::SaveImage(image, path, "PNG");
    ASSERT_TRUE(m_root.SetWallpaper(path, platform::Placement::Centered));
    ASSERT_TRUE(IsNear(CentrePixel(), colour));
}

pid_t PageOnScreenTest::ShowOver(std::uint32_t desktop, const char* page) {
    PaintDesktop(desktop);
    EXPECT_TRUE(m_desktop.SetWallpaper(WritePage("wall.html", page), platform::Placement::Tiled));
    EXPECT_TRUE(WaitForCentre(kBlue)) << "the page never showed";
    return m_desktop.PageProcessId();
}

void PageOnScreenTest::ExpectEndedAndReported(pid_t program, std::uint32_t desktop,
                                              const std::string& meaning) {
    ASSERT_TRUE(WaitUntil([&] { return !m_reports.Lines().empty(); })) << "nothing was reported";
    EXPECT_TRUE(WaitForGroupToEnd(program, std::chrono::seconds(10)))
        << "processes of the page program outlived it";
    EXPECT_TRUE(WaitForCentre(desktop, std::chrono::seconds(10)))
        << "the desktop before the page is not back";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::vector<std::string> reports = m_reports.Lines();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().find("ended unexpectedly (" + meaning + ")"), std::string::npos)
        << reports.front();
    EXPECT_NE(reports.front().find(m_dir.File("wall.html")), std::string::npos) << reports.front();
}

std::vector<std::uint32_t> PageOnScreenTest::Screen(int x, int y, int width, int height) const {
    std::vector<std::uint32_t> pixels;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        Connection(),
        xcb_get_image(Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, m_x->Screen()->root, std::int16_t(x),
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

std::uint32_t PageOnScreenTest::PixelAt(int x, int y) const {
    const std::vector<std::uint32_t> pixel = Screen(x, y, 1, 1);
    return pixel.empty() ? ~0u : pixel.front();
}

bool WaitUntil(const std::function<bool()>& seen, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (seen()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return seen();
}

bool PageOnScreenTest::WaitForCentre(std::uint32_t colour, std::chrono::seconds patience) const {
    return WaitUntil([&] { return IsNear(CentrePixel(), colour); }, patience);
}

std::vector<xcb_window_t> PageOnScreenTest::MappedChildren() const {
    std::vector<xcb_window_t> mapped;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(
        Connection(), xcb_query_tree(Connection(), m_x->Screen()->root), nullptr);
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

void ReportLog::Add(const std::string& line) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back(line);
}

std::vector<std::string> ReportLog::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

void RelaxEngineChecksForChildren() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = asan != nullptr ? asan : "";
    if (options.find("new_delete_type_mismatch") == std::string::npos) {
        options += (options.empty() ? "" : ":") + std::string("new_delete_type_mismatch=0");
        setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    setenv("LSAN_OPTIONS", "suppressions=" TAVOLIN_ENGINE_LEAKS, 1);
}

bool ProcessExists(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

bool WaitForGroupToEnd(pid_t group, std::chrono::seconds patience) {
    return WaitUntil([group] { return kill(-group, 0) != 0 && errno == ESRCH; },
                                       patience);
}

}  // namespace page::test
