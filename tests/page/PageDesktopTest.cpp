// The desktop with live pages, around a recording desktop, with a stand-in page program that
// shows nothing but notes how it was started and behaves as its page file asks.
#include <gtest/gtest.h>

#include <memory>

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "compose/ScrollPage.h"
#include "platform/desktops/ReportedDesktop.h"
#include "platform/headless/RecordingDesktop.h"
#include "platform/page/PageDesktop.h"

namespace {

using platform::Placement;
using Call = headless::RecordingDesktop::Call;

// Long enough for a loaded machine to start a small program; only a failing test waits it out.
constexpr std::chrono::seconds kPatience{20};

bool ProcessExists(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

// Lines reported by the desktop, from any thread.
class Reports {
public:
    page::PageDesktop::Report Sink() {
        return [this](const std::string& line) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
            m_changed.notify_all();
        };
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    bool WaitFor(size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [&] { return m_lines.size() >= count; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
};

// A desktop that shows pages by itself, as Plasma does through its wallpaper plugin; the
// recording desktop notes what it is given.
class PageShowingDesktop : public platform::Desktop {
public:
    explicit PageShowingDesktop(platform::Desktop& recording) : m_recording(recording) {}
    base::Status SetWallpaper(const std::string& path, Placement placement) override {
        return m_recording.SetWallpaper(path, placement);
    }
    bool ShowsPages() const override { return true; }

private:
    platform::Desktop& m_recording;
};

// A desktop that refuses every wallpaper.
class RefusingDesktop : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string&, Placement) override {
        return base::Error{"refused"};
    }
};

class PageDesktopTest : public ::testing::Test {
protected:
    std::string Page(const std::string& name, const std::string& content) {
        m_dir.Write(name, content);
        return m_dir.File(name);
    }

    // The process id the stand-in noted when started on `pageFile`, once it has.
    std::optional<pid_t> StartedOn(const std::string& pageFile) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        const std::string record = pageFile.substr(m_dir.Path().size() + 1) + ".started";
        while (std::chrono::steady_clock::now() < deadline) {
            if (m_dir.Exists(record)) {
                const std::string line = m_dir.Read(record);
                if (line.find('\n') != std::string::npos) {
                    EXPECT_EQ(line.substr(line.find(' ') + 1), pageFile + "\n");
                    return pid_t(std::stol(line));
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    // Shows a page written with `content` and returns the process the stand-in noted for it,
    // or 0 after a failure.
    pid_t ShowPage(page::PageDesktop& desktop, const std::string& name, const std::string& content,
                   Placement placement = Placement::Tiled) {
        const std::string file = Page(name, content);
        m_dir.Write(name + ".started", "");
        EXPECT_TRUE(desktop.SetWallpaper(file, placement));
        const std::optional<pid_t> pid = StartedOn(file);
        EXPECT_TRUE(pid) << "the page program never started on " << file;
        return pid.value_or(0);
    }

    page::PageDesktop MakeDesktop(platform::Desktop& wrapped,
                                  page::PageSurface surface = page::PageSurface::DesktopWindow,
                                  std::string program = TAVOLIN_STAND_IN_PAGE_PROGRAM,
                                  std::chrono::milliseconds placementLimit = kPatience) {
        return page::PageDesktop(wrapped, std::move(program), surface, m_reports.Sink(), placementLimit);
    }

    testing_support::TempDir m_dir;
    headless::RecordingDesktop m_wrapped;
    Reports m_reports;
};

TEST_F(PageDesktopTest, APageStartsTheProgramOnItAndLeavesTheWrappedDesktopAlone) {
    page::PageDesktop desktop = MakeDesktop(m_wrapped);
    const pid_t pid = ShowPage(desktop, "wall.html", "<html></html>");
    ASSERT_NE(pid, 0);
    EXPECT_EQ(desktop.PageProcessId(), pid);
    EXPECT_TRUE(ProcessExists(pid));
    EXPECT_TRUE(m_wrapped.Calls().empty());
    EXPECT_TRUE(m_reports.Lines().empty());
}

// A picture, a removal, and a name that only looks like a page all go to the wrapped desktop,
// and the page gives way to them.
TEST_F(PageDesktopTest, AnythingElseGoesToTheWrappedDesktopAndEndsThePage) {
    const Call calls[] = {{"/w/a.png", Placement::Centered},
                          {"", Placement::Tiled},
                          {"/w/a.html.jpg", Placement::Tiled}};
    for (const Call& call : calls) {
        page::PageDesktop desktop = MakeDesktop(m_wrapped);
        const pid_t pid = ShowPage(desktop, "wall.html", "page", Placement::Centered);
        ASSERT_NE(pid, 0);
        ASSERT_TRUE(desktop.SetWallpaper(call.path, call.placement));
        EXPECT_EQ(m_wrapped.Calls(), std::vector<Call>{call});
        m_wrapped.Clear();
        EXPECT_FALSE(ProcessExists(pid)) << call.path;
        EXPECT_EQ(desktop.PageProcessId(), 0);
    }
    EXPECT_TRUE(m_reports.Lines().empty());
}

TEST_F(PageDesktopTest, EachPageStartsTheProgramAfresh) {
    page::PageDesktop desktop = MakeDesktop(m_wrapped);
    const pid_t first = ShowPage(desktop, "wall.html", "one");
    ASSERT_NE(first, 0);
    const pid_t second = ShowPage(desktop, "MINE.HTM", "two", Placement::Centered);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_FALSE(ProcessExists(first));
    EXPECT_TRUE(ProcessExists(second));
    EXPECT_TRUE(m_wrapped.Calls().empty());
    EXPECT_TRUE(m_reports.Lines().empty());
}

TEST_F(PageDesktopTest, APictureTheDesktopRefusesLeavesThePageShowing) {
    RefusingDesktop refusing;
    page::PageDesktop desktop = MakeDesktop(refusing);
    const pid_t pid = ShowPage(desktop, "wall.html", "page");
    ASSERT_NE(pid, 0);
    EXPECT_FALSE(desktop.SetWallpaper("/w/a.png", Placement::Tiled));
    EXPECT_TRUE(ProcessExists(pid));
    EXPECT_EQ(desktop.PageProcessId(), pid);
}

TEST_F(PageDesktopTest, ACrashedPageIsReportedOnceAndTheDesktopStaysAsItWas) {
    page::PageDesktop desktop = MakeDesktop(m_wrapped);
    const std::string wall = Page("wall.html", "crash");
    ASSERT_TRUE(desktop.SetWallpaper(wall, Placement::Tiled));
    ASSERT_TRUE(m_reports.WaitFor(1));
    const std::vector<std::string> lines = m_reports.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(wall), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("signal 6"), std::string::npos) << lines[0];
    EXPECT_TRUE(m_wrapped.Calls().empty());

    // The next wallpaper goes on as usual, and the old crash is not told again.
    ASSERT_TRUE(desktop.SetWallpaper("/w/a.png", Placement::Centered));
    EXPECT_EQ(m_wrapped.Calls(), (std::vector<Call>{{"/w/a.png", Placement::Centered}}));
    EXPECT_EQ(m_reports.Lines().size(), 1u);
}

TEST_F(PageDesktopTest, AProgramThatDoesNotEndWhenAskedIsKilled) {
    page::PageDesktop desktop = MakeDesktop(m_wrapped);
    const pid_t pid = ShowPage(desktop, "wall.html", "stubborn");
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(desktop.SetWallpaper("", Placement::Tiled));
    EXPECT_FALSE(ProcessExists(pid));
    EXPECT_TRUE(m_reports.Lines().empty());  // it was asked to go
}

TEST_F(PageDesktopTest, TheProgramEndsWithTheDesktop) {
    pid_t pid = 0;
    {
        page::PageDesktop desktop = MakeDesktop(m_wrapped);
        pid = ShowPage(desktop, "wall.html", "page");
        ASSERT_NE(pid, 0);
    }
    EXPECT_FALSE(ProcessExists(pid));
    EXPECT_TRUE(m_wrapped.Calls().empty());
}

// The refusal is the caller's to tell: through the program's one reporter it is told once.
TEST_F(PageDesktopTest, AMissingProgramFailsEveryPageAndIsToldOnce) {
    page::PageDesktop pages =
        MakeDesktop(m_wrapped, page::PageSurface::DesktopWindow, m_dir.File("no-such-program"));
    std::ostringstream told;
    desktops::ReportedDesktop desktop(pages, "Xfce", told);
    const std::string wall = Page("wall.html", "page");
    const base::Status first = desktop.SetWallpaper(wall, Placement::Tiled);
    ASSERT_FALSE(first);
    EXPECT_NE(first.GetError().message.find("pages cannot be shown"), std::string::npos) << first.GetError().message;
    EXPECT_FALSE(desktop.SetWallpaper(wall, Placement::Tiled));
    EXPECT_EQ(pages.PageProcessId(), 0);
    EXPECT_EQ(told.str(), "tavolin: cannot show " + wall + " on Xfce: " + first.GetError().message + "\n");
    EXPECT_TRUE(m_reports.Lines().empty()) << "the page desktop does not tell it a second time";
    EXPECT_TRUE(m_wrapped.Calls().empty());
}

// A picture the program has just converted reaches the desktop that paints it with its pixels,
// through the page desktop and the reporter, and ends a page shown before.
TEST_F(PageDesktopTest, AConvertedPictureGoesOnWithItsPixels) {
    page::PageDesktop pages = MakeDesktop(m_wrapped);
    std::ostringstream told;
    desktops::ReportedDesktop desktop(pages, "X11", told);
    ASSERT_NE(ShowPage(pages, "wall.html", "page"), 0);
    const auto pixels = std::make_shared<std::uint8_t>(0);
    ASSERT_TRUE(desktop.SetConvertedWallpaper("/p/conv.bmp", Placement::Centered, {3, 2, pixels}));
    EXPECT_EQ(m_wrapped.Calls(), (std::vector<Call>{{"/p/conv.bmp", Placement::Centered}}));
    EXPECT_EQ(m_wrapped.Pictures(),
              (std::vector<std::pair<std::string, platform::ImageSize>>{{"/p/conv.bmp", {3, 2}}}));
    EXPECT_EQ(pages.PageProcessId(), 0) << "the page gave way to the picture";
    m_wrapped.Refuse("/p/conv.bmp");
    EXPECT_FALSE(desktop.SetConvertedWallpaper("/p/conv.bmp", Placement::Centered, {3, 2, pixels}));
    EXPECT_NE(told.str().find("cannot show /p/conv.bmp on X11"), std::string::npos) << "refused: told once";
}

TEST_F(PageDesktopTest, WithoutRoomForAPageItsPictureGoesToTheWrappedDesktop) {
    page::PageDesktop desktop = MakeDesktop(m_wrapped, page::PageSurface::None);
    const std::string image = "/home/u/写真/a & b #1.jpg";
    const std::string wall = Page("wall.html", *compose::ScrollPageText({3000, 2000}, {1280, 1024}, image));
    ASSERT_TRUE(desktop.SetWallpaper(wall, Placement::Tiled));
    ASSERT_TRUE(desktop.SetWallpaper(wall, Placement::Centered));
    EXPECT_EQ(m_wrapped.Calls(),
              (std::vector<Call>{{image, Placement::Tiled}, {image, Placement::Centered}}));
    EXPECT_EQ(desktop.PageProcessId(), 0);
    EXPECT_FALSE(m_dir.Exists("wall.html.started"));
    EXPECT_EQ(m_reports.Lines().size(), 1u);  // said once, not at every change

    // A page that names no picture shows nothing new.
    m_wrapped.Clear();
    EXPECT_FALSE(desktop.SetWallpaper(Page("plain.html", "<body>text</body>"), Placement::Tiled));
    EXPECT_FALSE(desktop.SetWallpaper(m_dir.File("missing.html"), Placement::Tiled));
    EXPECT_TRUE(m_wrapped.Calls().empty());
}

// Where the page window stands is heard after the set, which does not wait for it: above the
// desktop's own window it hides the icons, which is said once; out of its place, or silent, it
// is told once for the page file. The page program goes on showing what it can.
TEST_F(PageDesktopTest, ThePageWindowsPlaceIsToldOnceItIsKnown) {
    struct Case {
        const char* content;
        const char* told;  // in the one report, or none
    };
    const Case cases[] = {
        {"page", nullptr},
        {"above", "icons"},
        {"unplaced", "not in its place: the test keeps it out"},
        {"silent", "did not show: it said nothing within 500 ms"},
    };
    for (const Case& c : cases) {
        Reports reports;
        {
            page::PageDesktop desktop(m_wrapped, TAVOLIN_STAND_IN_PAGE_PROGRAM, page::PageSurface::DesktopWindow,
                                      reports.Sink(), std::chrono::milliseconds(500));
            const std::string wall = Page("wall.html", c.content);
            for (int time = 0; time < 2; ++time) {
                EXPECT_TRUE(desktop.SetWallpaper(wall, Placement::Tiled)) << c.content;
                EXPECT_NE(desktop.PageProcessId(), 0) << c.content;
                EXPECT_TRUE(ProcessExists(desktop.PageProcessId())) << c.content;
            }
            if (c.told != nullptr) {
                EXPECT_TRUE(reports.WaitFor(1)) << c.content;
            }
        }  // the page program is stopped: whatever it had to say was said
        const std::vector<std::string> lines = reports.Lines();
        if (c.told == nullptr) {
            EXPECT_TRUE(lines.empty()) << c.content;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.content;
        EXPECT_NE(lines[0].find(c.told), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(m_wrapped.Calls().empty());
}

// A desktop that shows pages itself is handed them like pictures, and no page program runs.
TEST_F(PageDesktopTest, ADesktopThatShowsPagesTakesThemItself) {
    PageShowingDesktop showing(m_wrapped);
    page::PageDesktop desktop = MakeDesktop(showing);
    const std::string wall = Page("wall.html", "page");
    ASSERT_TRUE(desktop.SetWallpaper(wall, Placement::Centered));
    EXPECT_EQ(m_wrapped.Calls(), (std::vector<Call>{{wall, Placement::Centered}}));
    EXPECT_EQ(desktop.PageProcessId(), 0);
    EXPECT_FALSE(m_dir.Exists("wall.html.started"));
    EXPECT_TRUE(m_reports.Lines().empty());
}

}  // namespace

namespace {

// A page shows across every monitor: the primary's page is shown as a page, and a page meant
// for another monitor gives it the primary's picture; pictures end a page that was showing.
TEST_F(PageDesktopTest, APictureForEachMonitorHoldsNoPageButThePrimarys) {
    page::PageDesktop desktop = MakeDesktop(m_wrapped);
    const pid_t pid = ShowPage(desktop, "first.html", "page");
    ASSERT_NE(pid, 0);
    const platform::MonitorList areas{{0, 0, 100, 80}, {100, 0, 60, 40}, {160, 0, 30, 20}};
    ASSERT_TRUE(desktop.SetMonitorWallpapers({{"/w/a.png", Placement::Centered, nullptr, areas[0]},
                                              {"/w/b.htm", Placement::Tiled, nullptr, areas[1]},
                                              {"/w/c.png", Placement::Tiled, nullptr, areas[2]}}));
    EXPECT_EQ(m_wrapped.MonitorCalls(), (std::vector<std::vector<Call>>{{{"/w/a.png", Placement::Centered},
                                                                         {"/w/a.png", Placement::Centered},
                                                                         {"/w/c.png", Placement::Tiled}}}));
    EXPECT_EQ(m_wrapped.MonitorAreas(), areas) << "each picture stays on its own monitor";
    EXPECT_FALSE(ProcessExists(pid));

    const std::string page = Page("second.html", "page");
    m_dir.Write("second.html.started", "");
    ASSERT_TRUE(desktop.SetMonitorWallpapers({{page, Placement::Tiled, nullptr, areas[0]}, {"/w/c.png", Placement::Tiled, nullptr, areas[1]}}));
    const std::optional<pid_t> second = StartedOn(page);
    ASSERT_TRUE(second);
    EXPECT_EQ(desktop.PageProcessId(), *second);
    EXPECT_EQ(m_wrapped.MonitorCalls().size(), 1u);
    EXPECT_TRUE(m_wrapped.Calls().empty());
}

}  // namespace
