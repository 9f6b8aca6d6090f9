#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <functional>
#include <memory>

namespace qtview {

// Whether an XEmbed tray runs on the X server Qt shows the program on (a client owns the
// screen's _NET_SYSTEM_TRAY_S<n> selection), and word each time one comes or goes. The server
// is asked through XFixes to tell of every change of the selection's owner, and the news is
// heard on Qt's own connection, so nothing polls. Only on Qt's xcb platform: elsewhere Open
// gives none. UI thread; construct after the QApplication.
class XEmbedTrayWatch final : public QAbstractNativeEventFilter {
public:
    using Changed = std::function<void(bool present)>;

    static std::unique_ptr<XEmbedTrayWatch> Open(Changed changed);
    ~XEmbedTrayWatch() override;
    XEmbedTrayWatch(const XEmbedTrayWatch&) = delete;
    XEmbedTrayWatch& operator=(const XEmbedTrayWatch&) = delete;

    bool Present() const { return m_present; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    XEmbedTrayWatch(xcb_connection_t* connection, xcb_atom_t selection, uint8_t selectionNotify, Changed changed);

    xcb_connection_t* m_connection;
    xcb_atom_t m_selection;
    uint8_t m_selectionNotify;  // the event type XFixes gives its selection news
    Changed m_changed;
    bool m_present = false;
};

}  // namespace qtview
