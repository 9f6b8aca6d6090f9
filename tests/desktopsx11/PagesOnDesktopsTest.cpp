// Pages, and LXQt's removal, on real desktops from the distribution's packages, each started
// by the test in a session of its own (run-desktop-session.sh: Xvfb, a private bus, a fresh
// home): xfdesktop under xfwm4, pcmanfm-qt under openbox and with no window manager at all,
// each with the page program's window; Plasma under KWin with our page plugin. What the user sees is read back from the screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "DesktopSession.h"
#include "compose/ScrollPage.h"
#include "platform/desktops/KdeDesktop.h"
#include "platform/desktops/LxqtDesktop.h"
#include "platform/headless/RecordingDesktop.h"
#include "platform/page/PageDesktop.h"

namespace {

// Lines the page desktop tells, from whichever thread tells them.
class Reports {
public:
    page::PageDesktop::Report Sink() {
        return [this](const std::string& line) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
        };
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

using desktopsession::Near;
using desktopsession::SessionProgram;
using desktopsession::WaitUntil;
using platform::Placement;

constexpr int kImageWidth = 3000;
constexpr int kImageHeight = 2000;
// Every pixel of the scrolling picture has this much blue, so the screen shows when it is there.
constexpr int kPictureBlue = 160;
constexpr std::uint32_t kPageGreen = 0x00a050;
constexpr std::uint32_t kAskedBlue = 0x2040c0;

std::string Home() { return std::getenv("HOME"); }

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string SavePicture(const QImage& image, const std::string& name) {
    const std::string path = Home() + "/" + name;
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
    return path;
}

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

QImage Plain(QRgb colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool IsPicture(std::uint32_t pixel) { return std::abs(int(pixel & 0xff) - kPictureBlue) <= 6; }

class DesktopSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_x.Connected()) << "run through run-desktop-session.sh";
        // A file on the desktop, so every desktop shows an icon in its first place.
        WriteFile(Home() + "/Desktop/note.txt", "a note\n");
    }

    // Starts the window manager, if any, then the desktop, and waits for the desktop's window.
    void StartDesktop(const std::vector<std::string>& windowManager, const std::vector<std::string>& desktop) {
        if (!windowManager.empty()) {
            m_windowManager = std::make_unique<SessionProgram>(windowManager);
            ASSERT_TRUE(WaitUntil([&] { return m_x.WindowManagerRuns(); })) << m_windowManager->Log();
        }
        m_desktopArguments = desktop;
        RestartDesktop();
    }

    void RestartDesktop() {
        if (m_desktop) m_desktop->Stop();
        m_desktop = std::make_unique<SessionProgram>(m_desktopArguments);
        ASSERT_TRUE(WaitUntil([&] {
            m_desktopWindow = m_x.DesktopWindowOf(m_desktop->Pid());
            return m_desktopWindow.has_value();
        })) << m_desktop->Log();
    }

    // True when the row through the middle of the screen shows the scrolling picture.
    bool ShowsPicture() {
        const std::vector<std::uint32_t> row = m_x.Pixels(300, 600, 900, 1);
        return !row.empty() && std::all_of(row.begin(), row.end(), IsPicture);
    }

    // wall.html for the picture as the program writes it: the border walk on this screen.
    std::string BorderWalkPage() {
        const std::string picture = SavePicture(PositionPicture(), "大きな 絵 #1.png");
        const std::optional<std::string> text =
            compose::ScrollPageText({kImageWidth, kImageHeight}, {m_x.Width(), m_x.Height()}, picture);
        EXPECT_TRUE(text);
        WriteFile(Home() + "/wall.html", text.value_or(""));
        return Home() + "/wall.html";
    }

    // The page window lies directly above the desktop's window in the window manager's stack.
    bool PageDirectlyAboveDesktop(pid_t pageProcess) {
        const std::optional<xcb_window_t> page = m_x.DesktopWindowOf(pageProcess);
        const std::vector<xcb_window_t> stack = m_x.ClientStack();
        const auto desktop = std::find(stack.begin(), stack.end(), *m_desktopWindow);
        return page && desktop != stack.end() && desktop + 1 != stack.end() && desktop[1] == *page;
    }

    // A right click at the point opens a menu of the desktop's own: the click reached it.
    bool RightClickOpensDesktopMenu(QPoint at) {
        const std::vector<xcb_window_t> before = m_x.Popups();
        m_x.Click(at.x(), at.y(), 3);
        return WaitUntil(
            [&] {
                for (xcb_window_t popup : m_x.Popups()) {
                    const bool isNew = std::find(before.begin(), before.end(), popup) == before.end();
                    if (isNew && m_x.SameClient(popup, *m_desktopWindow)) return true;
                }
                return false;
            },
            std::chrono::seconds(20));
    }

    std::string Logs() const {
        return (m_windowManager ? m_windowManager->Log() : "") + "\n" + (m_desktop ? m_desktop->Log() : "");
    }

    desktopsession::XScreen m_x;
    std::unique_ptr<SessionProgram> m_windowManager;
    std::vector<std::string> m_desktopArguments;
    std::unique_ptr<SessionProgram> m_desktop;
    std::optional<xcb_window_t> m_desktopWindow;
};

struct DesktopCase {
    const char* name;
    const char* currentDesktop;
    std::vector<std::string> windowManager;
    std::vector<std::string> desktop;
};

void PrintTo(const DesktopCase& desktop, std::ostream* out) { *out << desktop.name; }

class PageWindowTest : public DesktopSessionTest, public ::testing::WithParamInterface<DesktopCase> {};

// The page covers the desktop's own window and moves, below every normal window; a desktop
// that replaces its window finds the page above the new one; a click meant for the desktop
// passes through the page to it.
TEST_P(PageWindowTest, APageShowsAboveTheDesktopWindowAndLetsClicksThrough) {
    const DesktopCase& c = GetParam();
    setenv("XDG_CURRENT_DESKTOP", c.currentDesktop, 1);
    StartDesktop(c.windowManager, c.desktop);
    if (HasFatalFailure()) return;

    headless::RecordingDesktop wrapped;
    Reports reports;
    page::PageDesktop pages(wrapped, TAVOLIN_PAGE_PROGRAM, page::PageSurface::DesktopWindow, reports.Sink());
    const base::Status shown = pages.SetWallpaper(BorderWalkPage(), Placement::Tiled);
    ASSERT_TRUE(shown) << shown.GetError().message << "\n" << Logs();
    ASSERT_TRUE(WaitUntil([&] { return !reports.Lines().empty(); })) << "the page never said where it stands\n" << Logs();
    ASSERT_EQ(reports.Lines().size(), 1u);
    EXPECT_NE(reports.Lines()[0].find("icons"), std::string::npos) << reports.Lines()[0];
    ASSERT_TRUE(WaitUntil([&] { return ShowsPicture(); })) << "the page never covered the desktop\n" << Logs();
    const std::vector<std::uint32_t> before = m_x.Pixels(300, 600, 900, 8);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_NE(m_x.Pixels(300, 600, 900, 8), before) << "the page stood still for a second";
    EXPECT_TRUE(PageDirectlyAboveDesktop(pages.PageProcessId()));

    RestartDesktop();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(WaitUntil([&] { return PageDirectlyAboveDesktop(pages.PageProcessId()); }))
        << "the page stayed below the desktop's new window";
    EXPECT_TRUE(WaitUntil([&] { return ShowsPicture(); }));

    EXPECT_TRUE(RightClickOpensDesktopMenu(QPoint(50, 50))) << "the click did not reach the desktop\n" << Logs();
    EXPECT_TRUE(wrapped.Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, PageWindowTest,
    ::testing::Values(DesktopCase{"XfdesktopUnderXfwm4", "XFCE", {"xfwm4", "--compositor=off"}, {"xfdesktop"}},
                      DesktopCase{"PcmanfmQtUnderOpenbox", "LXQt", {"openbox"},
                                  {"pcmanfm-qt", "--desktop", "--profile=lxqt"}},
                      DesktopCase{"PcmanfmQtWithoutWindowManager", "LXQt", {},
                                  {"pcmanfm-qt", "--desktop", "--profile=lxqt"}}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.name); });

// Removal on LXQt shows black, and pcmanfm-qt shows black again after it restarts, for a user
// who once chose a mode in pcmanfm-qt's preferences (its colour red here, so that its colour
// mode is not taken for black).
TEST_F(DesktopSessionTest, RemovalOnLxqtStaysBlackAcrossPcmanfmQtsRestart) {
    const std::string profile = Home() + "/.config/pcmanfm-qt/lxqt";
    std::filesystem::create_directories(profile);
    WriteFile(profile + "/settings.conf", "[Desktop]\nBgColor=#ff0000\nWallpaperMode=stretch\n");
    setenv("XDG_CURRENT_DESKTOP", "LXQt", 1);
    StartDesktop({"openbox"}, {"pcmanfm-qt", "--desktop", "--profile=lxqt"});
    if (HasFatalFailure()) return;

    desktops::LxqtDesktop lxqt;
    const std::string blue = SavePicture(Plain(qRgb(0, 0, 255)), "blue.png");
    const base::Status shown = lxqt.SetWallpaper(blue, Placement::Centered);
    ASSERT_TRUE(shown) << shown.GetError().message;
    EXPECT_TRUE(WaitUntil([&] { return Near(m_x.Pixel(m_x.Width() / 2, m_x.Height() / 2), 0x0000ff); }));

    // Black on a grid over the screen, leaving out the corner where the icon stands.
    const auto black = [&] {
        for (int y = 4; y < m_x.Height(); y += 60) {
            for (int x = 4; x < m_x.Width(); x += 60) {
                if ((x >= 200 || y >= 200) && !Near(m_x.Pixel(x, y), 0)) return false;
            }
        }
        return true;
    };
    const base::Status removed = lxqt.SetWallpaper("", Placement::Tiled);
    ASSERT_TRUE(removed) << removed.GetError().message;
    EXPECT_TRUE(WaitUntil(black)) << "removal left the picture or a colour";

    RestartDesktop();
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(WaitUntil(black)) << "pcmanfm-qt came back with something else than black\n" << Logs();
}

// On Plasma the page goes to our wallpaper plugin, which shows it under the icons: the page's
// colour around the first icon's place, and the icon still drawn over it; no page program runs.
TEST_F(DesktopSessionTest, OnPlasmaAPageShowsUnderTheIconsThroughThePagePlugin) {
    setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
    setenv("KDE_SESSION_VERSION", "5", 1);
    StartDesktop({"kwin_x11"}, {"plasmashell"});
    if (HasFatalFailure()) return;

    desktops::KdeDesktop plasma;
    Reports reports;
    page::PageDesktop pages(plasma, TAVOLIN_PAGE_PROGRAM, page::PageSurface::DesktopWindow, reports.Sink());
    // Black first, for the icon's own pixels; the shell may still be starting.
    ASSERT_TRUE(WaitUntil([&] { return pages.SetWallpaper("", Placement::Tiled).Ok(); })) << Logs();
    const QRect iconArea(0, 0, 120, 110);
    ASSERT_TRUE(WaitUntil([&] { return Near(m_x.Pixel(640, 500), 0); }));
    // The icon, once the desktop has drawn it: its pixels are those that are not black.
    std::vector<std::uint32_t> onBlack;
    long drawn = 0;
    const bool iconDrawn = WaitUntil([&] {
        onBlack = m_x.Pixels(iconArea.x(), iconArea.y(), iconArea.width(), iconArea.height());
        drawn = std::count_if(onBlack.begin(), onBlack.end(), [](std::uint32_t pixel) { return !Near(pixel, 0); });
        return drawn > 200;
    });
    ASSERT_TRUE(iconDrawn) << "no icon in the first place of the desktop\n" << Logs();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    onBlack = m_x.Pixels(iconArea.x(), iconArea.y(), iconArea.width(), iconArea.height());
    drawn = std::count_if(onBlack.begin(), onBlack.end(), [](std::uint32_t pixel) { return !Near(pixel, 0); });

    WriteFile(Home() + "/page.html", "<html><body style=\"margin:0;background:#00a050\"></body></html>\n");
    const base::Status shown = pages.SetWallpaper(Home() + "/page.html", Placement::Tiled);
    ASSERT_TRUE(shown) << shown.GetError().message << "\n" << Logs();
    EXPECT_EQ(pages.PageProcessId(), 0);
    ASSERT_TRUE(WaitUntil([&] { return Near(m_x.Pixel(640, 500), kPageGreen); })) << Logs();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::vector<std::uint32_t> onPage = m_x.Pixels(iconArea.x(), iconArea.y(), iconArea.width(), iconArea.height());
    ASSERT_EQ(onPage.size(), onBlack.size());
    std::size_t pageAround = 0, background = 0, iconKept = 0;
    for (std::size_t i = 0; i < onPage.size(); ++i) {
        if (Near(onBlack[i], 0)) {
            ++background;
            pageAround += Near(onPage[i], kPageGreen);
        } else {
            iconKept += !Near(onPage[i], kPageGreen);
        }
    }
    EXPECT_GT(pageAround, background * 9 / 10) << "the page does not show around the icon";
    EXPECT_GT(iconKept, std::size_t(drawn) * 9 / 10) << "the icon is not drawn over the page";

    // A page that asks is answered "no" at once and goes on: an open dialog would hold its
    // script before it paints. WebRTC is not there for it.
    WriteFile(Home() + "/asking.html",
              "<html><body style=\"margin:0;background:#000000\"><script>\n"
              "const answeredNo = !confirm('?') && prompt('?', 'yes') === null;\n"
              "alert('!');\n"
              "const noRtc = typeof RTCPeerConnection === 'undefined' && typeof webkitRTCPeerConnection === 'undefined';\n"
              "document.body.style.background = answeredNo && noRtc ? '#2040c0' : '#c02020';\n"
              "</script></body></html>\n");
    ASSERT_TRUE(pages.SetWallpaper(Home() + "/asking.html", Placement::Tiled));
    EXPECT_TRUE(WaitUntil([&] { return Near(m_x.Pixel(640, 500), kAskedBlue); }))
        << std::hex << m_x.Pixel(640, 500) << "\n" << Logs();
    EXPECT_TRUE(reports.Lines().empty());
}

}  // namespace

// One application object, for Plasma's bus connection.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
