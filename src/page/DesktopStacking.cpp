#include "page/DesktopStacking.h"

#include <unistd.h>
#include <xcb/shape.h>

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "page/X11Properties.h"
#include "platform/page/PlacementLine.h"

namespace page {

namespace {

// How long the window may take to reach its place before the owner hears that it did not.
constexpr int kPlacementPatienceMs = 5000;
// Restacks in a row that may fail before the window manager is taken to refuse them.
constexpr int kRestackAttempts = 10;
// _NET_RESTACK_WINDOW's source: a pager, which window managers obey without question.
constexpr std::uint32_t kSourcePager = 2;
// How deep a window manager's frame may hold its client.
constexpr int kFrameDepth = 3;

}  // namespace

DesktopStacking::DesktopStacking(QWidget& window, xcb_connection_t* connection)
    : QObject(&window), m_window(window), m_connection(connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    m_root = xcb_setup_roots_iterator(setup).data->root;
    m_clientListStacking = Atom(connection, "_NET_CLIENT_LIST_STACKING");
    m_supportingCheck = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    m_supported = Atom(connection, "_NET_SUPPORTED");
    m_restackWindow = Atom(connection, "_NET_RESTACK_WINDOW");
    m_windowType = Atom(connection, "_NET_WM_WINDOW_TYPE");
    m_desktopType = Atom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP");
    m_wmState = Atom(connection, "WM_STATE");
    m_wmPid = Atom(connection, "_NET_WM_PID");
    HearStackingChanges();
    QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    QTimer::singleShot(kPlacementPatienceMs, this, [this] {
        if (!m_told) Tell(std::string(kNotPlaced) + m_why);
    });
    CheckSoon();
}

DesktopStacking::~DesktopStacking() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->removeNativeEventFilter(this);
    }
}

bool DesktopStacking::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE:
            // Our own request to the window manager, heard back through the root window;
            // Qt would call it unhandled.
            return reinterpret_cast<const xcb_client_message_event_t*>(event)->type == m_restackWindow;
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (change->window == m_root && change->atom == m_clientListStacking) CheckSoon();
            break;
        }
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY:
            CheckSoon();
            break;
        case XCB_CONFIGURE_NOTIFY: {
            // Most of these are windows moved or resized; only a new neighbour below means a
            // change of the stacking.
            const auto* change = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (change->event == m_root && !StillBelow(change->window, change->above_sibling)) CheckSoon();
            break;
        }
    }
    return false;
}

void DesktopStacking::HearStackingChanges() {
    Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr));
    // Added to what Qt already hears on the root window.
    const std::uint32_t mask[] = {(attributes ? attributes->your_event_mask : 0u) | XCB_EVENT_MASK_PROPERTY_CHANGE |
                                  XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, mask);
    xcb_flush(m_connection);
}

void DesktopStacking::CheckSoon() {
    if (m_checkPending) return;
    m_checkPending = true;
    QTimer::singleShot(0, this, [this] {
        m_checkPending = false;
        Check();
    });
}

void DesktopStacking::Check() {
    const auto page = xcb_window_t(m_window.winId());
    PassInputThrough(page);
    m_managed = WindowManagerRuns();
    const std::vector<StackedWindow> stack = Stack();
    const StackingPlace place = PlaceOfPage(stack, page);
    if (place.inPlace) {
        m_restacks = 0;
        if (!m_told) Tell(std::string(place.above != 0 ? kPlacedAboveDesktopWindow : kPlacedAtBottom));
        return;
    }
    const bool listed = std::any_of(stack.begin(), stack.end(),
                                    [page](const StackedWindow& window) { return window.id == page; });
    if (!listed) {
        m_why = "the window was not mapped";
        return;
    }
    m_why = place.above != 0 ? "the window manager keeps it below the desktop window"
                             : "the window manager keeps it above other windows";
    if (m_restacks >= kRestackAttempts) return;
    ++m_restacks;
    Restack(page, place.above);
}

// Clicks pass through the page to the desktop's window below (its icons and its menu): the
// window takes no input anywhere, and neither does a window manager's frame around it, since
// some (xfwm4) give their frames the whole window as input whatever the client's own shape.
void DesktopStacking::PassInputThrough(xcb_window_t page) {
    xcb_shape_rectangles(m_connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, page, 0, 0, 0,
                         nullptr);
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, page), nullptr));
    if (tree && tree->parent != m_root && tree->parent != XCB_NONE) {
        xcb_shape_rectangles(m_connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                             tree->parent, 0, 0, 0, nullptr);
    }
    xcb_flush(m_connection);
}

bool DesktopStacking::StillBelow(xcb_window_t window, xcb_window_t below) const {
    const auto at = std::find(m_topLevels.begin(), m_topLevels.end(), window);
    if (at == m_topLevels.end()) return false;
    return at == m_topLevels.begin() ? below == XCB_NONE : *(at - 1) == below;
}

// A window manager that names itself on the root window, and is still there.
bool DesktopStacking::WindowManagerRuns() {
    const std::vector<std::uint32_t> check = Values(m_connection, AskProperty(m_connection, m_root, m_supportingCheck));
    if (check.empty()) return false;
    const std::vector<std::uint32_t> itself =
        Values(m_connection, AskProperty(m_connection, check.front(), m_supportingCheck));
    return !itself.empty() && itself.front() == check.front();
}

// The root's mapped children, bottom first, each as the client window it shows, leaving out
// menus and tooltips (override-redirect), which come and go above everything. The root's
// children are the stacking order itself, which not every window manager publishes.
std::vector<StackedWindow> DesktopStacking::Stack() {
    m_topLevels.clear();
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    m_topLevels.assign(children, children + count);
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    for (int i = 0; i < count; ++i) cookies.push_back(xcb_get_window_attributes(m_connection, children[i]));
    std::vector<StackedWindow> stack;
    for (int i = 0; i < count; ++i) {
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(m_connection, cookies[i], nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->override_redirect) continue;
        const xcb_window_t client = m_managed ? ClientIn(children[i], kFrameDepth) : children[i];
        if (client == XCB_NONE) continue;
        const bool isDesktop = Holds(Values(m_connection, AskProperty(m_connection, client, m_windowType)), m_desktopType);
        const std::vector<std::uint32_t> pid = Values(m_connection, AskProperty(m_connection, client, m_wmPid));
        stack.push_back({client, isDesktop, !pid.empty() && pid.front() == std::uint32_t(getpid())});
    }
    return stack;
}

// The client window in a window manager's frame: the window that carries WM_STATE, the frame
// itself or one a few levels below it; none for the manager's own windows.
xcb_window_t DesktopStacking::ClientIn(xcb_window_t window, int depth) {
    Reply<xcb_get_property_reply_t> state(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    if (state && state->type != XCB_NONE) return window;
    if (depth == 0) return XCB_NONE;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree) return XCB_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
        if (const xcb_window_t client = ClientIn(children[i], depth - 1); client != XCB_NONE) return client;
    }
    return XCB_NONE;
}

bool DesktopStacking::WindowManagerRestacks() {
    return Holds(Values(m_connection, AskProperty(m_connection, m_root, m_supported)), m_restackWindow);
}

// Directly above `sibling`, or to the bottom when it is 0. A window manager is asked the way
// pagers ask it, or where it does not take that, to raise the window: it keeps a desktop
// window among the desktop windows, below every normal one. Without a window manager the
// server stacks the window at once.
void DesktopStacking::Restack(xcb_window_t page, xcb_window_t sibling) {
    if (m_managed && sibling != 0 && WindowManagerRestacks()) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = page;
        message.type = m_restackWindow;
        message.data.data32[0] = kSourcePager;
        message.data.data32[1] = sibling;
        message.data.data32[2] = XCB_STACK_MODE_ABOVE;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    } else if (m_managed && sibling != 0) {
        const std::uint32_t values[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(m_connection, page, XCB_CONFIG_WINDOW_STACK_MODE, values);
    } else if (sibling != 0) {
        const std::uint32_t values[] = {sibling, XCB_STACK_MODE_ABOVE};
        xcb_configure_window(m_connection, page, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    } else {
        const std::uint32_t values[] = {XCB_STACK_MODE_BELOW};
        xcb_configure_window(m_connection, page, XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
    xcb_flush(m_connection);
    // A window manager that ignores the request changes nothing the events would tell, so
    // look again anyway.
    QTimer::singleShot(100, this, [this] { CheckSoon(); });
}

void DesktopStacking::Tell(const std::string& line) {
    m_told = true;
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace page
