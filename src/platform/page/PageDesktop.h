#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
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
// its own among the desktop's windows, with its script running, unless the wrapped desktop
// shows pages itself; everything else, and the removal, goes to the wrapped desktop, and the
// page program is ended once the wrapped desktop has taken the new wallpaper (until then the
// page stays, so a refusal leaves the desktop as it was). Once the page program says where its
// window stands, a window it could not put in place is reported, once for each page file, and
// one that covers the desktop's own window, and with it the icons, is said once; setting the
// page does not wait for it. Where the session
// has no room for a page window, the page's background picture goes to the wrapped desktop
// instead, said once. A page program that ends by itself leaves the desktop as it was and is
// reported once. The page program ends at the latest with this object. UI thread.
class PageDesktop : public platform::Desktop {
public:
    // One line for the user, without a line end. May be called from a page process's own
    // threads.
    using Report = std::function<void(const std::string& line)>;

    // `placementLimit`: how long the page program may take to show its window.
    PageDesktop(platform::Desktop& wrapped, std::string pageProgram, PageSurface surface,
                Report report, std::chrono::milliseconds placementLimit = std::chrono::seconds(15));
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
    // On the page process's reading thread.
    void TellPlacement(const std::string& pageFile, const base::Result<std::string>& placement);

    platform::Desktop& m_wrapped;
    const std::string m_pageProgram;
    const PageSurface m_surface;
    const Report m_report;
    const std::chrono::milliseconds m_placementLimit;
    std::unique_ptr<PageProcess> m_page;
    bool m_reportedNoSurface = false;
    // Read and written by page processes' reading threads, one at a time but not the UI thread.
    std::atomic<bool> m_reportedHiddenIcons{false};
    std::mutex m_toldMutex;
    std::set<std::string> m_toldPages;  // page files whose window was told out of place; under m_toldMutex
};

// Writes "tavolin: " and the line to standard error.
void ReportOnStandardError(const std::string& line);

}  // namespace page
