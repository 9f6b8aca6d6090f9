#include "page/PageWindow.h"

#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "page/RendererWatch.h"
#include "page/TimerBatching.h"
#include "page/WallpaperPage.h"
#include "page/X11DesktopWindow.h"

namespace page {

namespace {

// 25 frames a second: a page stepping every 10 ms moves 2.5 pixels a frame, smooth enough for a
// background, at about half the processor time of redrawing at every step.
constexpr int kFramePeriodMs = 40;

void ConfigureSettings(QWebEngineSettings* settings) {
    // Pages carry no charset declaration; their text (and the image path in them) is UTF-8.
    settings->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    // The background image is a local file named by an absolute path.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    // The script scrolls the page; a wallpaper shows no scroll bars.
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::ScrollAnimatorEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
}

}  // namespace

PageWindow::PageWindow(QWebEngineProfile* profile, const QString& pageFile) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                   Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_X11NetWmWindowTypeDesktop);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Tavolin page"));

    auto* webPage = new WallpaperPage(profile, this);
    ConfigureSettings(webPage->settings());
    webPage->scripts().insert(TimerBatchingScript(kFramePeriodMs));
    webPage->setBackgroundColor(Qt::black);
    setPage(webPage);
    m_watch = std::make_unique<RendererWatch>(*webPage);
    load(QUrl::fromLocalFile(pageFile));
}

PageWindow::~PageWindow() = default;

void PageWindow::ShowAsDesktop() {
    MarkAsDesktopWindow(*this);
    show();
    KeepInDesktopPlace(*this);
}

}  // namespace page
