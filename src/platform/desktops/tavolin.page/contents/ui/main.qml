// Tavolin's page wallpaper: the page file named in the configuration, shown live with its
// script running, where Plasma draws its wallpapers, under the desktop's icons. Tavolin writes
// the page's file URL into the configuration; an empty one shows black. A page is a local file
// from the wallpaper folder: it may read local files, it may not go to a page on the network,
// and it takes no input, so clicks reach the desktop.

import QtQuick 2.0
import QtWebEngine 1.10

Rectangle {
    id: root
    color: "black"

    WebEngineView {
        id: view
        anchors.fill: parent
        enabled: false
        backgroundColor: "black"
        url: wallpaper.configuration.Page

        profile: WebEngineProfile {
            offTheRecord: true
            httpCacheType: WebEngineProfile.MemoryHttpCache
        }

        settings.defaultTextEncoding: "UTF-8"
        settings.localContentCanAccessFileUrls: true
        settings.localContentCanAccessRemoteUrls: false
        settings.javascriptEnabled: true
        settings.javascriptCanOpenWindows: false
        settings.javascriptCanAccessClipboard: false
        settings.showScrollBars: false
        settings.errorPageEnabled: false
        settings.pluginsEnabled: false
        settings.focusOnNavigationEnabled: false
        settings.webGLEnabled: false

        onNavigationRequested: {
            if (!String(request.url).startsWith("file:")) {
                request.action = WebEngineNavigationRequest.IgnoreRequest;
            }
        }
    }
}
