/*
 * Watches the system-tray selection of the display's screen through XFixes selection events heard
 * on Qt's own xcb connection. Open needs the xcb platform and XFixes version 1 or later. It then
 * resolves the screen's root and the selection atom, installs the object as a native event filter,
 * and asks for owner-change events. Only after that does it read the current owner. From then on,
 * nativeEventFilter turns each selection event for that atom into present or absent, and calls the
 * callback only when that state flips.
 */
#include "platform/qt/XEmbedTrayWatch.h"

#include <xcb/xfixes.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <string>

namespace qtview {

namespace {

// libxcb allocates its replies with malloc and leaves them to the caller, so this deleter lets
// unique_ptr release them with free.
template <typename T>
struct FreeDeleter {
    void operator()(T* pointer) const { std::free(pointer); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter<T>>;

// only_if_exists is 0, so the server creates the atom when needed, and the name resolves even
// before any tray has started. A failed request gives a null reply and XCB_ATOM_NONE.
xcb_atom_t InternAtom(xcb_connection_t* connection, const std::string& name) {
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The root of the screen the display names (":0.1" is screen 1), as Qt's tray looks there.
xcb_window_t RootOfDisplayScreen(xcb_connection_t* connection, int& screenNumber) {
    // With a null name, xcb_parse_display reads the DISPLAY environment variable. When parsing
    // fails, screen 0 is used.
    screenNumber = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber) == 0) screenNumber = 0;
    // xcb_parse_display allocates the host name; only the screen number is needed, so the name is
    // released at once.
    std::free(host);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // A screen number beyond the server's screens yields XCB_WINDOW_NONE, and Open then gives up.
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
        if (i == screenNumber) return screens.data->root;
    }
    return XCB_WINDOW_NONE;
}

// A failed request counts as no owner.
bool HasOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    XcbReply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

}  // namespace

std::unique_ptr<XEmbedTrayWatch> XEmbedTrayWatch::Open(Changed changed) {
    // qGuiApp is null before a QGuiApplication exists, and nativeInterface gives null on any
    // platform other than xcb. Either case ends here without a watch.
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return nullptr;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (xfixes == nullptr || xfixes->present == 0) return nullptr;
    // XFixes needs a client to state its version before other requests; selection events need
    // major version 1.
    XcbReply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    if (!version || version->major_version < 1) return nullptr;

    int screenNumber = 0;
    const xcb_window_t root = RootOfDisplayScreen(connection, screenNumber);
    // Example: on display :0.1 the atom requested is _NET_SYSTEM_TRAY_S1.
    const xcb_atom_t selection = InternAtom(connection, "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber));
    if (root == XCB_WINDOW_NONE || selection == XCB_ATOM_NONE) return nullptr;

    // XFixes events are numbered from the extension's first_event base on this connection, so the
    // selection-notify code is computed once and stored.
    std::unique_ptr<XEmbedTrayWatch> watch(new XEmbedTrayWatch(
        connection, selection, static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY),
        std::move(changed)));
    // Three kinds of news are asked for: a new owner, the owner's window destroyed, and the
    // owner's client gone. Only the first can report a tray as present.
    QCoreApplication::instance()->installNativeEventFilter(watch.get());
    xcb_xfixes_select_selection_input(connection, root, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Asked after the news were asked for, so no change falls between the two.
    watch->m_present = HasOwner(connection, selection);
    return watch;
}

XEmbedTrayWatch::XEmbedTrayWatch(xcb_connection_t* connection, xcb_atom_t selection, uint8_t selectionNotify,
                                 Changed changed)
    : m_connection(connection), m_selection(selection), m_selectionNotify(selectionNotify),
      m_changed(std::move(changed)) {}

// Once the application object is gone there is no filter list to leave, so the removal is skipped
// then.
XEmbedTrayWatch::~XEmbedTrayWatch() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool XEmbedTrayWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Qt's xcb platform tags its native events with this type name; anything else is left to Qt.
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit of response_type marks events sent with SendEvent. Masking it off lets such
    // events match the XFixes code too.
    if ((event->response_type & 0x7f) != m_selectionNotify) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != m_selection) return false;
    // Only a set-owner event with a real owner counts as present. A destroyed window, a closed
    // client, or an owner set to none count as absent. Example: a tray starts, SET_SELECTION_OWNER
    // arrives and the callback gets true; the tray exits, SELECTION_CLIENT_CLOSE arrives and it
    // gets false.
    const bool present = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER &&
                         notify->owner != XCB_WINDOW_NONE;
    // An event with the same outcome as before, such as a tray handing the selection to another
    // window, leaves the callback uncalled. An empty callback is skipped.
    if (present != m_present) {
        m_present = present;
        if (m_changed) m_changed(present);
    }
    // Qt's own tray may want the news too.
    return false;
}

}  // namespace qtview
