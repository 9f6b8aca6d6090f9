#pragma once

#include <QWebEngineUrlRequestInterceptor>

#include "page/PageFiles.h"

namespace page {

// Keeps a wallpaper page to its own files: only inline data and the local files the page may
// read load; every other URL is refused before it is fetched. A page from the wallpaper folder
// is not trusted to phone home or to read the user's files, and the desktop must not wait on a
// server.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    explicit LocalOnlyInterceptor(PageFiles files);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    const PageFiles m_files;
};

}  // namespace page
