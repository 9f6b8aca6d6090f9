#include "page/LocalOnlyInterceptor.h"

#include <QUrl>

namespace page {

bool LocalOnlyInterceptor::IsLocalScheme(const QString& scheme) {
    return scheme == u"file" || scheme == u"data" || scheme == u"blob";
}

void LocalOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (!IsLocalScheme(info.requestUrl().scheme())) {
        info.block(true);
    }
}

}  // namespace page
