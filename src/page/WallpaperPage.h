#pragma once

#include <QWebEnginePage>

namespace page {

// A page shown as the wallpaper: nobody sits in front of it to answer, so it asks nobody
// anything. Script dialogs (alert, confirm, prompt, and the question before leaving a page),
// file choosers and permission requests are answered "no" at once, without a window.
// Answering at once also means that no dialog runs an event loop of its own, out of which
// the page program could not end cleanly. UI thread.
class WallpaperPage : public QWebEnginePage {
public:
    WallpaperPage(QWebEngineProfile* profile, QObject* parent);

protected:
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message,
                          const QString& defaultValue, QString* result) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
};

}  // namespace page
