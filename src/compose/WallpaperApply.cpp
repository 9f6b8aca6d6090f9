#include "compose/WallpaperApply.h"

#include "base/TextFile.h"
#include "compose/Placement.h"
#include "compose/ScrollPage.h"

namespace compose {

namespace {
constexpr const char* kPageUnwritable = "壁紙ページを書き込めませんでした";
}  // namespace

WallpaperApply::WallpaperApply(platform::Screen& screen, platform::Desktop& desktop, platform::ImageLibrary& images,
                               std::string convertedFile, std::string pageFile)
    : m_screen(screen),
      m_desktop(desktop),
      m_images(images),
      m_convertedFile(std::move(convertedFile)),
      m_pageFile(std::move(pageFile)) {}

void WallpaperApply::LoadPendingSteps(const settings::Settings& settings) {
    m_thread.Check();
    m_pending = {settings.FitToLarger, settings.FitToSmaller, settings.AutoScroll};
}

const PendingSteps& WallpaperApply::Pending() const {
    m_thread.Check();
    return m_pending;
}

bool WallpaperApply::MovesOn(const settings::Settings& settings) const {
    m_thread.Check();
    return settings.DoConvert == 0 || (settings.DoConvert == 1 && !m_pending.Any());
}

Size WallpaperApply::DesktopSize() const {
    m_thread.Check();
    return {m_nDesktopWidth, m_nDesktopHeight};
}

ApplyResult WallpaperApply::ApplyWallpaper(const std::string& path, const settings::Settings& settings) {
    m_thread.Check();
    const platform::ScreenSize desktop = m_screen.PrimarySize();
    m_nDesktopWidth = desktop.width;
    m_nDesktopHeight = desktop.height;
    ApplyResult result;
    if (settings.DoConvert == 1) {
        // Each step that shows the image ends the apply and leaves the later steps pending,
        // so the next change of the same entry shows its next form.
        if (m_pending.m_bPendingFitToLarger) {
            m_pending.m_bPendingFitToLarger = 0;
            if (ShrinkToDesktop(path, settings) != StepResult::NotNeeded) return result;
        }
        if (m_pending.m_bPendingFitToSmaller) {
            m_pending.m_bPendingFitToSmaller = 0;
            const StepResult fitted = FitOneSide(path, settings, result);
            if (fitted == StepResult::FinishedScrollingWhole) m_pending.m_bPendingAutoScroll = 0;
            if (fitted != StepResult::NotNeeded) return result;
        }
        if (m_pending.m_bPendingAutoScroll) {
            m_pending.m_bPendingAutoScroll = 0;
            if (MakeScrollPage(path, settings, result) != StepResult::NotNeeded) return result;
        }
    }
    SetDesktopWallpaper(path, settings);
    return result;
}

Size WallpaperApply::MeasureImage(const std::string& path) {
    const platform::ImageSize size = m_images.Measure(path);
    return {size.width, size.height};
}

void WallpaperApply::SetDesktopWallpaper(const std::string& path, const settings::Settings& settings) {
    m_thread.Check();
    ShowOnDesktop(path, settings, nullptr);
}

void WallpaperApply::ShowOnDesktop(const std::string& path, const settings::Settings& settings,
                                   const platform::ConvertedPicture* picture) {
    Size image;
    // Only the area rule needs the file's size; other placements never open it.
    if (settings.Style == 1 && settings.CancelOrder != 0 && !path.empty()) image = MeasureImage(path);
    const platform::Placement placement = ChoosePlacement(settings.Style, settings.CancelOrder, settings.CancelRate,
                                                          image, {m_nDesktopWidth, m_nDesktopHeight});
    // A desktop that refuses the file keeps the wallpaper it had, and says why itself; the
    // rotation goes on.
    if (picture != nullptr) {
        (void)m_desktop.SetConvertedWallpaper(path, placement, *picture);
    } else {
        (void)m_desktop.SetWallpaper(path, placement);
    }
}

// A conversion that cannot be made or saved leaves conv.bmp alone, so the apply moves on
// instead of showing a conv.bmp left from another image.
std::optional<platform::ConvertedPicture> WallpaperApply::ScaleAndSave(const std::string& path, Size size) {
    base::Result<platform::ConvertedPicture> converted = m_images.ConvertToBmp(path, size.width, size.height, m_convertedFile);
    if (!converted) return std::nullopt;
    return std::move(converted.Value());
}

StepResult WallpaperApply::ShrinkToDesktop(const std::string& path, const settings::Settings& settings) {
    const Size image = MeasureImage(path);
    const Size desktop{m_nDesktopWidth, m_nDesktopHeight};
    if (!ExceedsEither(image, desktop)) return StepResult::NotNeeded;
    std::optional<platform::ConvertedPicture> converted = ScaleAndSave(path, ShrinkToFitSize(image, desktop));
    if (!converted) return StepResult::NotNeeded;
    ShowOnDesktop(m_convertedFile, settings, &*converted);
    return StepResult::Finished;
}

StepResult WallpaperApply::FitOneSide(const std::string& path, const settings::Settings& settings,
                                      ApplyResult& result) {
    const Size image = MeasureImage(path);
    const Size desktop{m_nDesktopWidth, m_nDesktopHeight};
    if (ExceedsExactlyOne(image, desktop)) {
        MakeScrollPage(path, settings, result);
        return StepResult::FinishedScrollingWhole;
    }
    if (!ExceedsBoth(image, desktop)) return StepResult::NotNeeded;
    std::optional<platform::ConvertedPicture> converted = ScaleAndSave(path, FitOneSideSize(image, desktop));
    if (!converted) return StepResult::NotNeeded;
    // An image of the desktop's proportions fits once scaled: there is nothing to scroll,
    // so the fitted copy is shown as it is.
    if (MakeScrollPage(m_convertedFile, settings, result) == StepResult::NotNeeded) {
        ShowOnDesktop(m_convertedFile, settings, &*converted);
    }
    return StepResult::Finished;
}

// Not needed when the image exceeds the desktop in neither direction. Otherwise the apply
// ends: the page was written and applied, or it could not be written, and the result says so
// while the desktop stays as it was.
StepResult WallpaperApply::MakeScrollPage(const std::string& path, const settings::Settings& settings,
                                          ApplyResult& result) {
    const Size image = MeasureImage(path);
    std::optional<std::string> page = ScrollPageText(image, {m_nDesktopWidth, m_nDesktopHeight}, path);
    if (!page) return StepResult::NotNeeded;
    base::Status written = base::ReplaceFile(m_pageFile, *page);
    if (!written) {
        result.problem = std::string(kPageUnwritable) + "\n" + m_pageFile + "\n" + written.GetError().message;
        return StepResult::Finished;
    }
    ShowOnDesktop(m_pageFile, settings, nullptr);
    return StepResult::Finished;
}

}  // namespace compose
