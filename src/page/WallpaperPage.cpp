#include "page/WallpaperPage.h"

namespace page {

WallpaperPage::WallpaperPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
    // Left unanswered, a request would keep the page waiting for good.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
}

void WallpaperPage::javaScriptAlert(const QUrl&, const QString&) {}

bool WallpaperPage::javaScriptConfirm(const QUrl&, const QString&) { return false; }

bool WallpaperPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) {
    return false;
}

QStringList WallpaperPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
    return {};
}

}  // namespace page
