#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace page {

// Keeps a wallpaper page off the network: only local files and inline data load. A page from
// the wallpaper folder is not trusted to phone home, and the desktop must not wait on a server.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // True for the schemes a local page may use.
    static bool IsLocalScheme(const QString& scheme);
};

}  // namespace page
