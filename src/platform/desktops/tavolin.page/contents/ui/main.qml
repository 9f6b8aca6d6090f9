// Tavolin's page wallpaper: the page file named in the configuration, shown live with its
// script running, where Plasma draws its wallpapers, under the desktop's icons. Tavolin writes
// the page's file URL into the configuration; an empty one shows black. A page is a local file
// from the wallpaper folder: it may read local files, it may not go to a page on the network,
// and it takes no input, so clicks reach the desktop. A wallpaper asks nobody anything: every
// dialog, file chooser and permission request is answered "no" at once, without a window (an
// open dialog would hold the page's script and stand over the desktop). WebRTC, which could
// send what the page read past the network block, is taken from its scripts before they run.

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
        settings.webRTCPublicInterfacesOnly: true

        userScripts: [
            WebEngineScript {
                injectionPoint: WebEngineScript.DocumentCreation
                worldId: WebEngineScript.MainWorld
                runOnSubframes: true
                sourceCode: "(function () {"
                    + " for (const name of ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel',"
                    + " 'RTCSessionDescription', 'RTCIceCandidate']) {"
                    + " try { Object.defineProperty(window, name, {value: undefined, writable: false,"
                    + " configurable: false}); } catch (e) {} } })();"
            }
        ]

        onJavaScriptDialogRequested: { request.accepted = true; request.dialogReject(); }
        onFileDialogRequested: { request.accepted = true; request.dialogReject(); }
        onColorDialogRequested: { request.accepted = true; request.dialogReject(); }
        onAuthenticationDialogRequested: { request.accepted = true; request.dialogReject(); }
        onContextMenuRequested: { request.accepted = true; }
        onFeaturePermissionRequested: { view.grantFeaturePermission(securityOrigin, feature, false); }

        onNavigationRequested: {
            if (!String(request.url).startsWith("file:")) {
                request.action = WebEngineNavigationRequest.IgnoreRequest;
            }
        }
    }
}
