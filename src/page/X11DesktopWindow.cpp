/*
 * Marks a widget's X11 window as a desktop window through Qt's xcb connection, and gives the job
 * of keeping its stacking place to a DesktopStacking object. Both functions return at once when Qt
 * has no X11 connection. MarkAsDesktopWindow writes the window-type and state properties, and it
 * needs the native window created but not yet mapped.
 */
#include "page/X11DesktopWindow.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <vector>

#include "page/DesktopStacking.h"
#include "page/X11Properties.h"

namespace page {

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Interns each name with one server round trip. It then replaces the property whole with an array
// of 32-bit atoms, so any earlier value of that property is gone.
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
    // Sends the queued property changes to the server now, without waiting for Qt to flush the
    // connection later.
    xcb_flush(connection);
}

void KeepInDesktopPlace(QWidget& widget) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) return;
    // The object is not kept here; its lifetime follows the widget.
    new DesktopStacking(widget, connection);  // a child of the widget, which ends it
}

}  // namespace page
