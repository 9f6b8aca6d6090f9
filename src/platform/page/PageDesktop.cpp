#include "platform/page/PageDesktop.h"

#include <iostream>
#include <string_view>

#include "base/TextFile.h"
#include "platform/page/PageFile.h"
#include "platform/page/PlacementLine.h"

namespace page {

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

PageSurface PageSurfaceOfSession(const char* sessionType, const char* waylandDisplay,
                                 const char* display) {
    if (IsSet(sessionType)) {
        // Even with Xwayland's DISPLAY, the compositor does not keep an X window under its
        // own background.
        return std::string_view(sessionType) == "wayland" ? PageSurface::None
                                                          : PageSurface::DesktopWindow;
    }
    return IsSet(waylandDisplay) && !IsSet(display) ? PageSurface::None : PageSurface::DesktopWindow;
}

void ReportOnStandardError(const std::string& line) {
    // One write per line, so that lines from two threads never interleave.
    std::cerr << ("tavolin: " + line + "\n") << std::flush;
}

PageDesktop::PageDesktop(platform::Desktop& wrapped, std::string pageProgram, PageSurface surface,
                         Report report, std::chrono::milliseconds placementLimit)
    : m_wrapped(wrapped), m_pageProgram(std::move(pageProgram)), m_surface(surface),
      m_report(std::move(report)), m_placementLimit(placementLimit) {}

PageDesktop::~PageDesktop() { StopPage(); }

pid_t PageDesktop::PageProcessId() const { return m_page ? m_page->Pid() : 0; }

base::Status PageDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    if (IsPagePath(path) && !m_wrapped.ShowsPages()) {
        return m_surface == PageSurface::DesktopWindow ? ShowPage(path)
                                                       : ShowPageStatically(path, placement);
    }
    return StopPageAfter(m_wrapped.SetWallpaper(path, placement));
}

// A converted picture is never a page.
base::Status PageDesktop::SetConvertedWallpaper(const std::string& path, platform::Placement placement,
                                                const platform::ConvertedPicture& picture) {
    return StopPageAfter(m_wrapped.SetConvertedWallpaper(path, placement, picture));
}

// A page is shown across every monitor: when the primary's picture is one, every monitor shows
// it; a page meant for another monitor leaves that monitor the primary's picture.
base::Status PageDesktop::SetMonitorWallpapers(const std::vector<platform::MonitorWallpaper>& wallpapers) {
    if (wallpapers.empty() || m_wrapped.ShowsPages()) return StopPageAfter(m_wrapped.SetMonitorWallpapers(wallpapers));
    const platform::MonitorWallpaper& primary = wallpapers.front();
    if (IsPagePath(primary.path)) return SetWallpaper(primary.path, primary.placement);
    std::vector<platform::MonitorWallpaper> pictures = wallpapers;
    for (platform::MonitorWallpaper& wallpaper : pictures) {
        if (IsPagePath(wallpaper.path)) wallpaper = {primary.path, primary.placement, primary.picture, wallpaper.area};
    }
    return StopPageAfter(m_wrapped.SetMonitorWallpapers(pictures));
}

base::Status PageDesktop::StopPageAfter(base::Status shown) {
    if (shown) {
        StopPage();
    }
    return shown;
}

base::Status PageDesktop::ShowPage(const std::string& pageFile) {
    // wall.html is rewritten under the same name for every new page, so a page is always
    // started afresh, never merely left running.
    StopPage();
    Report report = m_report;
    auto started = PageProcess::Start(m_pageProgram, pageFile, [report, pageFile](const std::string& how) {
        report("the page process for " + pageFile + " ended unexpectedly (" + how +
               "); the desktop stays as it was");
    });
    if (!started) {
        return base::Error{started.GetError().message + "; pages cannot be shown"};
    }
    m_page = std::move(started.Value());
    // The web engine takes seconds to start: where the window stands is heard later, on the
    // page process's own thread, so the program goes on meanwhile.
    m_page->AwaitFirstLine(m_placementLimit, [this, pageFile](const base::Result<std::string>& placement) {
        TellPlacement(pageFile, placement);
    });
    return {};
}

void PageDesktop::TellPlacement(const std::string& pageFile, const base::Result<std::string>& placement) {
    std::string problem;
    if (!placement) {
        problem = "the page window did not show: " + placement.GetError().message;
    } else if (placement.Value().starts_with(kNotPlaced)) {
        problem = "the page window is not in its place: " + placement.Value().substr(kNotPlaced.size());
    } else if (placement.Value() == kPlacedAboveDesktopWindow) {
        if (!m_reportedHiddenIcons.exchange(true)) {
            m_report("a page hides the desktop's icons while it shows (they still answer clicks)");
        }
    } else if (placement.Value() != kPlacedAtBottom) {
        problem = "the page program said something unknown: " + placement.Value();
    }
    if (problem.empty()) return;
    std::lock_guard lock(m_toldMutex);
    if (m_toldPages.insert(pageFile).second) m_report("cannot show " + pageFile + ": " + problem);
}

base::Status PageDesktop::ShowPageStatically(const std::string& pageFile,
                                             platform::Placement placement) {
    ReportOnce(m_reportedNoSurface,
               "this session has no background layer for live pages; a page's background "
               "picture is shown instead, without scrolling");
    base::Result<std::string> text = base::ReadFile(pageFile);
    if (!text) {
        return text.GetError();
    }
    std::optional<std::string> image = PageBackgroundImage(text.Value(), FolderOf(pageFile));
    if (!image) {
        return base::Error{"The page " + pageFile + " names no local background picture"};
    }
    return m_wrapped.SetWallpaper(*image, placement);
}

void PageDesktop::StopPage() {
    if (m_page) {
        m_page->Stop();
        m_page.reset();
    }
}

void PageDesktop::ReportOnce(bool& reported, const std::string& line) {
    if (!reported) {
        reported = true;
        m_report(line);
    }
}

}  // namespace page
