#pragma once

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TestImages.h"
#include "platform/page/PageDesktop.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11RootDesktop.h"

namespace page::test {

// The web engine starts slowly on a loaded machine; only a failing test waits this long.
constexpr std::chrono::seconds kPatience{90};

// Colours as the screen holds them (depth 24, 0x00RRGGBB), and a test that allows for the
// engine's rounding.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xff0000;
constexpr std::uint32_t kGreen = 0x00ff00;
constexpr std::uint32_t kBlue = 0x0000ff;
constexpr std::uint32_t kWhite = 0xffffff;
bool IsNear(std::uint32_t pixel, std::uint32_t colour);

// Polls until `seen` holds or the patience runs out; true when it held.
bool WaitUntil(const std::function<bool()>& seen, std::chrono::seconds patience = kPatience);

// The page desktop's reports, which come from the thread that waits for the page program.
class ReportLog {
public:
    void Add(const std::string& line);
    std::vector<std::string> Lines() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;  // guarded by m_mutex
};

// Blue pages: one that shows and does nothing more, and one whose script never yields.
extern const char kQuietPage[];
extern const char kEndlessPage[];

// Pages on a real X server (Xvfb, no window manager), shown by the real page program through
// the page desktop as the program shows them, over the root window's own wallpaper. The page
// program's web engine gets the relaxed sanitizer options of `RelaxEngineChecksForChildren`.
class PageOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override;

    xcb_connection_t* Connection() const { return m_x->Get(); }
    int ScreenWidth() const { return m_x->Screen()->width_in_pixels; }
    int ScreenHeight() const { return m_x->Screen()->height_in_pixels; }

    // Writes the page into the test's folder and returns its path.
    std::string WritePage(const std::string& name, const std::string& text);
    // Paints the root window's wallpaper one colour, the screen's size, as the desktop the
    // page covers.
    void PaintDesktop(std::uint32_t colour);

    // Shows the page (as wall.html) over a desktop of that colour and waits until the page's
    // blue shows; the page program's process.
    pid_t ShowOver(std::uint32_t desktop, const char* page);
    // The page program ended by itself with `meaning`, reported once; its engine's processes
    // went with it, and the desktop shows its colour again.
    void ExpectEndedAndReported(pid_t program, std::uint32_t desktop, const std::string& meaning);

    // The screen's pixels, read back from the root window, children included.
    std::vector<std::uint32_t> Screen(int x, int y, int width, int height) const;
    std::uint32_t PixelAt(int x, int y) const;
    std::uint32_t CentrePixel() const { return PixelAt(ScreenWidth() / 2, ScreenHeight() / 2); }
    bool WaitForCentre(std::uint32_t colour, std::chrono::seconds patience = kPatience) const;
    // The root's mapped children, from the bottom of the stack to the top: with no window
    // manager, every top-level window that shows.
    std::vector<xcb_window_t> MappedChildren() const;

    imaging::test::TempDir m_dir;
    std::unique_ptr<x11::X11Connection> m_x;
    streamimage::StreamingImageLibrary m_images;
    x11::X11RootDesktop m_root{m_images};
    ReportLog m_reports;
    page::PageDesktop m_desktop{m_root, TAVOLIN_PAGE_PROGRAM, page::PageSurface::DesktopWindow,
                                [this](const std::string& line) { m_reports.Add(line); }};
};

// The engine itself, not our code, trips two sanitizer checks when the page program ends: a
// delete of the wrong size inside the engine, and what the engine and its libraries (D-Bus,
// fontconfig, udev) never free. Page programs started from here on run without the first and
// with the second's library leaks suppressed, so that how they end is their own doing. The
// test program itself keeps every check.
void RelaxEngineChecksForChildren();

bool ProcessExists(pid_t pid);
// True once no process is left in the group (the page program and its engine's helpers).
bool WaitForGroupToEnd(pid_t group, std::chrono::seconds patience);

}  // namespace page::test
