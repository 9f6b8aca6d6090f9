#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ThreadChecker.h"
#include "compose/Geometry.h"
#include "compose/StepResult.h"
#include "platform/Desktop.h"
#include "platform/ImageLibrary.h"
#include "platform/Screen.h"
#include "settings/Settings.h"

namespace compose {

// The processing steps still to be tried for the current entry: loaded from FitToLarger,
// FitToSmaller and AutoScroll when an entry is made current, cleared one by one as an apply
// tries them.
struct PendingSteps {
    int m_bPendingFitToLarger = 0;
    int m_bPendingFitToSmaller = 0;
    int m_bPendingAutoScroll = 0;
    bool Any() const { return m_bPendingFitToLarger != 0 || m_bPendingFitToSmaller != 0 || m_bPendingAutoScroll != 0; }
    friend bool operator==(const PendingSteps&, const PendingSteps&) = default;
};

// What an apply did that its caller must know.
struct ApplyResult {
    // Why the file could not be shown the way the apply chose, in a message for the user: the
    // scrolling page could not be written, and the desktop keeps what it showed.
    std::optional<std::string> problem;
};

// The entry `k` places after the current one in list order, wrapping (0: the current entry).
using EntryAfter = std::function<std::string(int k)>;

// The apply: how one file reaches the desktop. It measures the desktop, then, with DoConvert 1,
// tries the pending processing steps in the order shrink (conv.bmp), fit one side (conv.bmp in
// a scrolling page) and scroll whole (wall.html); the first step that shows the image ends the
// apply and leaves the later steps pending, so the next apply of the same entry shows its next
// form. Otherwise the file goes to the desktop as it is, centred or tiled by Style and the
// area rule (CancelOrder, CancelRate). A picture it has just converted goes to the desktop
// with its pixels. It holds the pending steps and the desktop's size as the latest apply
// measured it; the settings come with each call, as they are then.
//
// With PerMonitor 1 and more than one monitor, monitor k (the primary is 1) shows the entry
// k-1 places after the current one, each through the same steps measured against its own
// monitor, with steps pending of its own; its converted picture is conv-k.bmp beside conv.bmp.
// A page shows across every monitor, so only the primary's entry may become one: on the
// others, fitting one side shows the fitted copy centred and scrolling whole is left out.
//
// UI thread (checked).
class WallpaperApply {
public:
    // `convertedFile` is conv.bmp and `pageFile` wall.html, beside the executable.
    WallpaperApply(platform::Screen& screen, platform::Desktop& desktop, platform::ImageLibrary& images,
                   std::string convertedFile, std::string pageFile);

    void LoadPendingSteps(const settings::Settings& settings);
    const PendingSteps& Pending() const;
    // Whether a move to the next entry moves: with DoConvert 0 always; with DoConvert 1 when no
    // step is pending for this one; with any other value never.
    bool MovesOn(const settings::Settings& settings) const;

    ApplyResult ApplyWallpaper(const std::string& path, const settings::Settings& settings);
    ApplyResult ApplyWallpaper(const EntryAfter& entries, const settings::Settings& settings);
    // The plain apply, with the desktop's size as the latest apply measured it; an empty path
    // removes the wallpaper.
    void SetDesktopWallpaper(const std::string& path, const settings::Settings& settings);

    // The desktop's size as the latest apply measured it (m_nDesktopWidth, m_nDesktopHeight).
    Size DesktopSize() const;

private:
    // What one monitor, or the whole desktop, is to show, as the steps chose it.
    struct Shown {
        std::string path;
        platform::Placement placement = platform::Placement::Centered;
        std::optional<platform::ConvertedPicture> picture;
    };
    // One monitor's part of an apply: its size, its steps still pending, the file its
    // conversion writes, whether its entry may become a page, and what it is to show.
    struct MonitorApply {
        Size desktop;
        PendingSteps& pending;
        std::string convertedFile;
        bool pagesAllowed = true;
        std::optional<Shown> shown;
    };

    // Runs the steps for one monitor and chooses what it shows.
    void ApplyOnMonitor(const std::string& path, const settings::Settings& settings, MonitorApply& monitor,
                        ApplyResult& result);
    Size MeasureImage(const std::string& path);
    StepResult ShrinkToDesktop(const std::string& path, const settings::Settings& settings, MonitorApply& monitor);
    StepResult FitOneSide(const std::string& path, const settings::Settings& settings, MonitorApply& monitor,
                          ApplyResult& result);
    StepResult MakeScrollPage(const std::string& path, const settings::Settings& settings, MonitorApply& monitor,
                              ApplyResult& result);
    // The monitor's conversion made from `path`; none when it could not be made or saved (the
    // file is then as it was).
    std::optional<platform::ConvertedPicture> ScaleAndSave(const std::string& path, Size size,
                                                           const MonitorApply& monitor);
    void Choose(const std::string& path, const settings::Settings& settings, MonitorApply& monitor,
                std::optional<platform::ConvertedPicture> picture);
    void ShowOnDesktop(const Shown& shown);
    // Monitor k shows what monitors[k] chose, on areas[k].
    void ShowOnMonitors(const std::vector<MonitorApply>& monitors, const platform::MonitorList& areas);

    platform::Screen& m_screen;
    platform::Desktop& m_desktop;
    platform::ImageLibrary& m_images;
    const std::string m_convertedFile;
    const std::string m_pageFile;
    int m_nDesktopWidth = 0;
    int m_nDesktopHeight = 0;
    // The steps pending for each monitor, the primary's (or the only one's) first; a monitor
    // that appears after the steps were loaded starts with those loaded.
    std::vector<PendingSteps> m_pending{1};
    PendingSteps m_loaded;
    base::ThreadChecker m_thread;
};

}  // namespace compose
