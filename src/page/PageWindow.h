#pragma once

#include <QString>
#include <QWebEngineView>

class QScreen;
class QWebEngineProfile;

namespace page {

// The page as the desktop's background: a frameless desktop-type window over the primary
// monitor, below every other window, taking neither focus nor input (clicks reach the root
// window, where window managers open their desktop menus), with no taskbar entry. The page
// is read as UTF-8, runs its script, may read local files (which ones, the profile's request
// interceptor decides) and asks nobody anything (`WallpaperPage`). UI thread.
class PageWindow : public QWebEngineView {
public:
    // `profile` outlives the window.
    PageWindow(QWebEngineProfile* profile, const QString& pageFile);

    // Maps the window as the desktop's and puts it below its siblings.
    void ShowAsDesktop();

private:
    void FollowPrimaryScreen();
    void CoverScreen(QScreen* screen);

    QScreen* m_screen = nullptr;
};

}  // namespace page
