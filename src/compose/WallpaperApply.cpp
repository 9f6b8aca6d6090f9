#include "compose/WallpaperApply.h"

#include "base/TextFile.h"
#include "compose/MonitorFiles.h"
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
    m_loaded = {settings.FitToLarger, settings.FitToSmaller, settings.AutoScroll};
    m_pending.assign(m_pending.size(), m_loaded);
}

const PendingSteps& WallpaperApply::Pending() const {
    m_thread.Check();
    return m_pending.front();
}

// Judged by the primary monitor, which shows the current entry.
bool WallpaperApply::MovesOn(const settings::Settings& settings) const {
    m_thread.Check();
    return settings.DoConvert == 0 || (settings.DoConvert == 1 && !m_pending.front().Any());
}

Size WallpaperApply::DesktopSize() const {
    m_thread.Check();
    return {m_nDesktopWidth, m_nDesktopHeight};
}

ApplyResult WallpaperApply::ApplyWallpaper(const std::string& path, const settings::Settings& settings) {
    return ApplyWallpaper([&path](int) { return path; }, settings);
}

ApplyResult WallpaperApply::ApplyWallpaper(const EntryAfter& entries, const settings::Settings& settings) {
    m_thread.Check();
    platform::MonitorList areas;
    if (settings.PerMonitor == 1) areas = m_screen.Monitors();
    if (areas.size() < 2) {
        const platform::ScreenSize desktop = m_screen.PrimarySize();
        areas = {platform::MonitorArea{0, 0, desktop.width, desktop.height}};
    }
    m_nDesktopWidth = areas.front().width;
    m_nDesktopHeight = areas.front().height;
    if (m_pending.size() < areas.size()) m_pending.resize(areas.size(), m_loaded);

    std::vector<MonitorApply> monitors;
    monitors.reserve(areas.size());
    for (std::size_t k = 0; k < areas.size(); ++k) {
        monitors.push_back(MonitorApply{{areas[k].width, areas[k].height}, m_pending[k],
                                        MonitorFile(m_convertedFile, static_cast<int>(k)), k == 0, std::nullopt});
    }
    ApplyResult result;
    for (std::size_t k = 0; k < monitors.size(); ++k) ApplyOnMonitor(entries(static_cast<int>(k)), settings, monitors[k], result);
    if (monitors.size() == 1) {
        if (monitors.front().shown) ShowOnDesktop(*monitors.front().shown);
    } else {
        ShowOnMonitors(monitors, areas);
    }
    return result;
}

void WallpaperApply::ApplyOnMonitor(const std::string& path, const settings::Settings& settings,
                                    MonitorApply& monitor, ApplyResult& result) {
    PendingSteps& pending = monitor.pending;
    if (settings.DoConvert == 1) {
        // Each step that shows the image ends the apply and leaves the later steps pending,
        // so the next change of the same entry shows its next form.
        if (pending.m_bPendingFitToLarger) {
            pending.m_bPendingFitToLarger = 0;
            if (ShrinkToDesktop(path, settings, monitor) != StepResult::NotNeeded) return;
        }
        if (pending.m_bPendingFitToSmaller) {
            pending.m_bPendingFitToSmaller = 0;
            const StepResult fitted = FitOneSide(path, settings, monitor, result);
            if (fitted == StepResult::FinishedScrollingWhole) pending.m_bPendingAutoScroll = 0;
            if (fitted != StepResult::NotNeeded) return;
        }
        if (pending.m_bPendingAutoScroll) {
            pending.m_bPendingAutoScroll = 0;
            if (MakeScrollPage(path, settings, monitor, result) != StepResult::NotNeeded) return;
        }
    }
    Choose(path, settings, monitor, std::nullopt);
}

Size WallpaperApply::MeasureImage(const std::string& path) {
    const platform::ImageSize size = m_images.Measure(path);
    return {size.width, size.height};
}

void WallpaperApply::SetDesktopWallpaper(const std::string& path, const settings::Settings& settings) {
    m_thread.Check();
    PendingSteps untouched;
    MonitorApply desktop{{m_nDesktopWidth, m_nDesktopHeight}, untouched, m_convertedFile, true, std::nullopt};
    Choose(path, settings, desktop, std::nullopt);
    ShowOnDesktop(*desktop.shown);
}

void WallpaperApply::Choose(const std::string& path, const settings::Settings& settings, MonitorApply& monitor,
                            std::optional<platform::ConvertedPicture> picture) {
    Size image;
    // Only the area rule needs the file's size; other placements never open it.
    if (settings.Style == 1 && settings.CancelOrder != 0 && !path.empty()) image = MeasureImage(path);
    const platform::Placement placement =
        ChoosePlacement(settings.Style, settings.CancelOrder, settings.CancelRate, image, monitor.desktop);
    monitor.shown = Shown{path, placement, std::move(picture)};
}

// A desktop that refuses the file keeps the wallpaper it had, and says why itself; the
// rotation goes on.
void WallpaperApply::ShowOnDesktop(const Shown& shown) {
    if (shown.picture) {
        (void)m_desktop.SetConvertedWallpaper(shown.path, shown.placement, *shown.picture);
    } else {
        (void)m_desktop.SetWallpaper(shown.path, shown.placement);
    }
}

// Only the primary makes pages, so only it can end its steps with nothing to show (its page
// could not be written); then the desktop stays as it was, on every monitor.
void WallpaperApply::ShowOnMonitors(const std::vector<MonitorApply>& monitors, const platform::MonitorList& areas) {
    for (const MonitorApply& monitor : monitors) {
        if (!monitor.shown) return;
    }
    std::vector<platform::MonitorWallpaper> wallpapers;
    for (std::size_t k = 0; k < monitors.size(); ++k) {
        const Shown& shown = *monitors[k].shown;
        wallpapers.push_back({shown.path, shown.placement, shown.picture ? &*shown.picture : nullptr, areas[k]});
    }
    (void)m_desktop.SetMonitorWallpapers(wallpapers);
}

// A conversion that cannot be made or saved leaves the converted file alone, so the apply
// moves on instead of showing a file left from another image.
std::optional<platform::ConvertedPicture> WallpaperApply::ScaleAndSave(const std::string& path, Size size,
                                                                       const MonitorApply& monitor) {
    base::Result<platform::ConvertedPicture> converted =
        m_images.ConvertToBmp(path, size.width, size.height, monitor.convertedFile);
    if (!converted) return std::nullopt;
    return std::move(converted.Value());
}

StepResult WallpaperApply::ShrinkToDesktop(const std::string& path, const settings::Settings& settings,
                                           MonitorApply& monitor) {
    const Size image = MeasureImage(path);
    if (!ExceedsEither(image, monitor.desktop)) return StepResult::NotNeeded;
    std::optional<platform::ConvertedPicture> converted =
        ScaleAndSave(path, ShrinkToFitSize(image, monitor.desktop), monitor);
    if (!converted) return StepResult::NotNeeded;
    Choose(monitor.convertedFile, settings, monitor, std::move(converted));
    return StepResult::Finished;
}

StepResult WallpaperApply::FitOneSide(const std::string& path, const settings::Settings& settings,
                                      MonitorApply& monitor, ApplyResult& result) {
    const Size image = MeasureImage(path);
    if (ExceedsExactlyOne(image, monitor.desktop)) {
        if (!monitor.pagesAllowed) return StepResult::NotNeeded;
        MakeScrollPage(path, settings, monitor, result);
        return StepResult::FinishedScrollingWhole;
    }
    if (!ExceedsBoth(image, monitor.desktop)) return StepResult::NotNeeded;
    std::optional<platform::ConvertedPicture> converted =
        ScaleAndSave(path, FitOneSideSize(image, monitor.desktop), monitor);
    if (!converted) return StepResult::NotNeeded;
    // An image of the desktop's proportions fits once scaled: there is nothing to scroll,
    // so the fitted copy is shown as it is.
    if (MakeScrollPage(monitor.convertedFile, settings, monitor, result) == StepResult::NotNeeded) {
        Choose(monitor.convertedFile, settings, monitor, std::move(converted));
    }
    return StepResult::Finished;
}

// Not needed when the image exceeds the desktop in neither direction, or on a monitor whose
// entry cannot become a page. Otherwise the apply ends: the page was written and applied, or
// it could not be written, and the result says so while the desktop stays as it was.
StepResult WallpaperApply::MakeScrollPage(const std::string& path, const settings::Settings& settings,
                                          MonitorApply& monitor, ApplyResult& result) {
    if (!monitor.pagesAllowed) return StepResult::NotNeeded;
    const Size image = MeasureImage(path);
    std::optional<std::string> page = ScrollPageText(image, monitor.desktop, path);
    if (!page) return StepResult::NotNeeded;
    base::Status written = base::ReplaceFile(m_pageFile, *page);
    if (!written) {
        result.problem = std::string(kPageUnwritable) + "\n" + m_pageFile + "\n" + written.GetError().message;
        return StepResult::Finished;
    }
    Choose(m_pageFile, settings, monitor, std::nullopt);
    return StepResult::Finished;
}

}  // namespace compose
