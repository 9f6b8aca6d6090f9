// The scrolling page, wall.html beside the executable.

#include "base/FileSystem.h"
#include "base/TextFile.h"
#include "compose/ScrollPage.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Texts.h"

namespace {
constexpr const char* kPageUnwritable = "壁紙ページを書き込めませんでした";
}  // namespace

std::string CWallpaperDlg::ScrollPageFilePath() const { return base::JoinPath(m_strAppDir, res::text::kPageFile); }

// Not needed when the image exceeds the desktop in neither direction. Otherwise the apply
// ends: the page was written and applied, or it could not be written, the user was told and
// the desktop stays as it was.
compose::StepResult CWallpaperDlg::MakeScrollPage(std::string path) {
    compose::Size image;
    MeasureImage(path, image.width, image.height);
    std::optional<std::string> page = compose::ScrollPageText(image, {m_nDesktopWidth, m_nDesktopHeight}, path);
    if (!page) return compose::StepResult::NotNeeded;
    std::string pagePath = ScrollPageFilePath();
    base::Status written = base::ReplaceFile(pagePath, *page);
    if (!written) {
        ShowMessage(std::string(kPageUnwritable) + "\n" + pagePath + "\n" + written.GetError().message);
        return compose::StepResult::Finished;
    }
    SetDesktopWallpaper(pagePath);
    return compose::StepResult::Finished;
}
