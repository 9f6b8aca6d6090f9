#include "page/X11DesktopWindow.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace page {

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void SetAtoms(xcb_connection_t* connection, xcb_window_t window, const char* property,
              const std::vector<const char*>& names) {
    std::vector<xcb_atom_t> atoms;
    for (const char* name : names) atoms.push_back(Atom(connection, name));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, property),
                        XCB_ATOM_ATOM, 32, std::uint32_t(atoms.size()), atoms.data());
}

}  // namespace

void MarkAsDesktopWindow(QWidget& widget) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) return;
    const auto window = xcb_window_t(widget.winId());  // creates the window, not yet mapped
    SetAtoms(connection, window, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DESKTOP"});
    SetAtoms(connection, window, "_NET_WM_STATE",
             {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    xcb_flush(connection);
}

void LowerBelowOthers(QWidget& widget) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) return;
    const std::uint32_t below[] = {XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection, xcb_window_t(widget.winId()), XCB_CONFIG_WINDOW_STACK_MODE, below);
    xcb_flush(connection);
}

}  // namespace page
