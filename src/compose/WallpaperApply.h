#pragma once

#include <optional>
#include <string>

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

// The apply: how one file reaches the desktop. It measures the desktop, then, with DoConvert 1,
// tries the pending processing steps in the order shrink (conv.bmp), fit one side (conv.bmp in
// a scrolling page) and scroll whole (wall.html); the first step that shows the image ends the
// apply and leaves the later steps pending, so the next apply of the same entry shows its next
// form. Otherwise the file goes to the desktop as it is, centred or tiled by Style and the
// area rule (CancelOrder, CancelRate). A picture it has just converted goes to the desktop
// with its pixels. It holds the pending steps and the desktop's size as the latest apply
// measured it; the settings come with each call, as they are then.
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
    // The plain apply, with the desktop's size as the latest apply measured it; an empty path
    // removes the wallpaper.
    void SetDesktopWallpaper(const std::string& path, const settings::Settings& settings);

    // The desktop's size as the latest apply measured it (m_nDesktopWidth, m_nDesktopHeight).
    Size DesktopSize() const;

private:
    Size MeasureImage(const std::string& path);
    StepResult ShrinkToDesktop(const std::string& path, const settings::Settings& settings);
    StepResult FitOneSide(const std::string& path, const settings::Settings& settings, ApplyResult& result);
    StepResult MakeScrollPage(const std::string& path, const settings::Settings& settings, ApplyResult& result);
    // conv.bmp made from `path`; none when it could not be made or saved (conv.bmp is then as it
    // was).
    std::optional<platform::ConvertedPicture> ScaleAndSave(const std::string& path, Size size);
    void ShowOnDesktop(const std::string& path, const settings::Settings& settings,
                       const platform::ConvertedPicture* picture);

    platform::Screen& m_screen;
    platform::Desktop& m_desktop;
    platform::ImageLibrary& m_images;
    const std::string m_convertedFile;
    const std::string m_pageFile;
    int m_nDesktopWidth = 0;
    int m_nDesktopHeight = 0;
    PendingSteps m_pending;
    base::ThreadChecker m_thread;
};

}  // namespace compose
