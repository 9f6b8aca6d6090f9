// Scaled copies of images larger than the desktop, saved as conv.bmp beside the executable.

#include "app/CWallpaperApp.h"
#include "base/FileSystem.h"
#include "compose/Geometry.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Texts.h"

std::string CWallpaperDlg::ConvertedFilePath() const { return base::JoinPath(m_strAppDir, res::text::kConvertedFile); }

int CWallpaperDlg::FindImageEncoder(const std::string& mimeType) {
    std::vector<std::string> types = m_app.Services().images.EncoderMimeTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] == mimeType) return static_cast<int>(i);
    }
    return -1;
}

// A conversion that cannot be made or saved leaves conv.bmp alone and reports false, so the
// apply moves on instead of showing a conv.bmp left from another image.
bool CWallpaperDlg::ScaleAndSave(const std::string& path, int width, int height) {
    if (FindImageEncoder("image/bmp") < 0) return false;
    return m_app.Services().images.ConvertToBmp(path, width, height, ConvertedFilePath()).Ok();
}

compose::StepResult CWallpaperDlg::ShrinkToDesktop(std::string path) {
    compose::Size image;
    MeasureImage(path, image.width, image.height);
    compose::Size desktop{m_nDesktopWidth, m_nDesktopHeight};
    if (!compose::ExceedsEither(image, desktop)) return compose::StepResult::NotNeeded;
    compose::Size scaled = compose::ShrinkToFitSize(image, desktop);
    if (!ScaleAndSave(path, scaled.width, scaled.height)) return compose::StepResult::NotNeeded;
    SetDesktopWallpaper(ConvertedFilePath());
    return compose::StepResult::Finished;
}

compose::StepResult CWallpaperDlg::FitOneSide(std::string path) {
    compose::Size image;
    MeasureImage(path, image.width, image.height);
    compose::Size desktop{m_nDesktopWidth, m_nDesktopHeight};
    if (compose::ExceedsExactlyOne(image, desktop)) {
        MakeScrollPage(path);
        return compose::StepResult::FinishedScrollingWhole;
    }
    if (!compose::ExceedsBoth(image, desktop)) return compose::StepResult::NotNeeded;
    compose::Size scaled = compose::FitOneSideSize(image, desktop);
    if (!ScaleAndSave(path, scaled.width, scaled.height)) return compose::StepResult::NotNeeded;
    // An image of the desktop's proportions fits once scaled: there is nothing to scroll,
    // so the fitted copy is shown as it is.
    if (MakeScrollPage(ConvertedFilePath()) == compose::StepResult::NotNeeded) SetDesktopWallpaper(ConvertedFilePath());
    return compose::StepResult::Finished;
}
