#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/page/PageProcess.h"

namespace page {

// Whether the session can keep a window of ours below all others as the desktop's background:
// an X11 session can; a Wayland session gives an ordinary client no background layer.
enum class PageSurface { DesktopWindow, None };

// The session's answer, from XDG_SESSION_TYPE, else from WAYLAND_DISPLAY and DISPLAY.
PageSurface PageSurfaceOfSession(const char* sessionType, const char* waylandDisplay,
                                 const char* display);

// The desktop with live pages: a page (.html/.htm) is shown by the page program in a window of
// its own below all others, with its script running; everything else, and the removal, goes
// to the wrapped desktop, and the page program is ended once the wrapped desktop has taken the
// new wallpaper (until then the page stays, so a refusal leaves the desktop as it was). Where
// the session has no room for a page window, the page's background picture goes to the wrapped
// desktop instead, said once. A page program that ends by itself leaves the desktop as it was
// and is reported once. The page program ends at the latest with this object. UI thread.
class PageDesktop : public platform::Desktop {
public:
    // One line for the user, without a line end. May be called from a page process's waiting
    // thread.
    using Report = std::function<void(const std::string& line)>;

    PageDesktop(platform::Desktop& wrapped, std::string pageProgram, PageSurface surface,
                Report report);
    ~PageDesktop() override;

    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override;
    base::Status SetConvertedWallpaper(const std::string& path, platform::Placement placement,
                                       const platform::ConvertedPicture& picture) override;

    // The page program's process while one was started and not stopped (it may have ended by
    // itself); 0 when none.
    pid_t PageProcessId() const;

private:
    base::Status ShowPage(const std::string& pageFile);
    base::Status ShowPageStatically(const std::string& pageFile, platform::Placement placement);
    // Stops the page once the wrapped desktop took the new wallpaper.
    base::Status StopPageAfter(base::Status shown);
    void StopPage();
    void ReportOnce(bool& reported, const std::string& line);

    platform::Desktop& m_wrapped;
    const std::string m_pageProgram;
    const PageSurface m_surface;
    const Report m_report;
    std::unique_ptr<PageProcess> m_page;
    bool m_reportedNoSurface = false;
};

// Writes "tavolin: " and the line to standard error.
void ReportOnStandardError(const std::string& line);

}  // namespace page
