#pragma once

#include <QString>
#include <QWebEngineView>
#include <memory>

class QWebEngineProfile;

namespace page {

class RendererWatch;

// The page as the desktop's background: a frameless desktop-type window over a monitor (its
// owner sets the geometry), above the desktop's own window and below every other, taking
// neither focus nor input (clicks reach the desktop's window, or the root window, where window
// managers open their desktop menus), with no taskbar entry. The page is read as UTF-8, runs
// its script, may read local files (which ones, the profile's request interceptor decides),
// asks nobody anything (`WallpaperPage`), and ends the page program if it runs away
// (`RendererWatch`). UI thread.
class PageWindow : public QWebEngineView {
public:
    // `profile` outlives the window.
    PageWindow(QWebEngineProfile* profile, const QString& pageFile);

    ~PageWindow() override;

    // Maps the window as the desktop's and keeps it in its place among the desktop's windows.
    void ShowAsDesktop();

private:
    std::unique_ptr<RendererWatch> m_watch;
};

}  // namespace page
