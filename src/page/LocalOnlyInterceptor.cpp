#include "page/LocalOnlyInterceptor.h"

#include <QUrl>

namespace page {

namespace {

// Made by the page itself, from what it already holds.
bool IsInlineScheme(const QString& scheme) { return scheme == u"data" || scheme == u"blob"; }

}  // namespace

LocalOnlyInterceptor::LocalOnlyInterceptor(PageFiles files) : m_files(std::move(files)) {}

void LocalOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (IsInlineScheme(url.scheme())) return;
    if (url.isLocalFile() && m_files.MayRead(url.toLocalFile())) return;
    info.block(true);
}

}  // namespace page
