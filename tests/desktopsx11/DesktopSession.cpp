/*
 * Holds the pieces that the real-desktop tests share: session programs started with posix_spawnp,
 * each with its own log file, and a plain xcb connection that reads window properties, stacking
 * and pixels and sends pointer input through XTEST. SessionProgram owns a child process from its
 * constructor until Stop or its destructor reaps it. XScreen's queries each make one blocking
 * round trip, and every reply is freed through Reply. Width, Height and every query use m_screen
 * or m_connection, so they need Connected() to be true.
 */
#include "DesktopSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

// The child is given the test's own environment, so settings such as DISPLAY and the bus address
// that the test set reach it.
extern char** environ;

namespace desktopsession {

namespace {

// xcb hands out replies allocated with malloc, which the caller frees; Reply owns them so that
// each early return frees them too.
struct Freer {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, Freer>;

}  // namespace

// The condition is checked before the first sleep, so a condition that already holds returns at
// once; the deadline is looked at only after a failed check.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// Shifts 0, 8 and 16 are blue, green and red of 0x00RRGGBB; the top byte is not compared. Example:
// 0x0a0a0a against 0 with tolerance 8 fails, since 10 > 8.
bool Near(std::uint32_t pixel, std::uint32_t colour, int tolerance) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((pixel >> shift) & 0xff) - int((colour >> shift) & 0xff)) > tolerance) return false;
    }
    return true;
}

// Stdin comes from /dev/null, and stdout and stderr go to the log file when mkstemp succeeded.
SessionProgram::SessionProgram(std::vector<std::string> argv) : m_argv(std::move(argv)) {
    char name[] = "/tmp/tavolin-session-log-XXXXXX";
    const int log = mkstemp(name);
    m_log = name;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (log >= 0) {
        posix_spawn_file_actions_adddup2(&actions, log, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    }
    std::vector<char*> arguments;
    // The pointers point into m_argv, a member that is not changed afterwards, so they stay valid
    // for the spawn.
    for (std::string& argument : m_argv) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    // A pid of -1 marks a program that never started, so Runs returns false and Stop does nothing.
    if (posix_spawnp(&m_pid, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The child got its own descriptors through dup2, so the parent closes its copy.
    if (log >= 0) close(log);
}

// Stop reaps the child before the log goes, so a log never outlives its program's end unread by
// accident of order.
SessionProgram::~SessionProgram() {
    Stop();
    unlink(m_log.c_str());
}

bool SessionProgram::Runs() const {
    // With WNOHANG, waitpid returns 0 while the child still runs; once the child has ended, the
    // call reaps it.
    return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0;
}

// The program gets 10 seconds after SIGTERM, then SIGKILL and a blocking wait, so no zombie is
// left; the pid is then set to -1, which makes a second Stop a no-op.
void SessionProgram::Stop() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    const bool ended = WaitUntil([this] { return waitpid(m_pid, nullptr, WNOHANG) != 0; }, std::chrono::seconds(10));
    if (!ended) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
}

std::string SessionProgram::Log() const {
    std::ifstream in(m_log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the last 4000 characters are kept: a log of 10000 characters is shown from character
    // 6000 on.
    return m_argv.front() + " said:\n" + text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
}

// A null display name makes xcb use DISPLAY; on failure m_connection stays null, and only the
// first root screen is used.
XScreen::XScreen() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

XScreen::~XScreen() {
    if (m_connection != nullptr) xcb_disconnect(m_connection);
}

int XScreen::Width() const { return m_screen->width_in_pixels; }
int XScreen::Height() const { return m_screen->height_in_pixels; }

// only_if_exists is 0, so a name not yet known gets an atom; a failed request gives XCB_ATOM_NONE.
xcb_atom_t XScreen::Atom(const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The length is counted in 32-bit units, so up to 1024 values are read; values of any format other
// than 32 give an empty vector, and the byte length is divided by 4.
std::vector<std::uint32_t> XScreen::Property(xcb_window_t window, const char* name) {
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

// A length of 0 reads only the type, which is XCB_NONE when the window lacks the property.
bool XScreen::HasProperty(xcb_window_t window, const char* name) {
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    return reply && reply->type != XCB_NONE;
}

// Query tree lists children from bottom to top, so walking them backwards finds the topmost client
// first; depth stops the search after that many levels.
xcb_window_t XScreen::ClientIn(xcb_window_t window, int depth) {
    if (HasProperty(window, "WM_STATE")) return window;
    if (depth == 0) return XCB_NONE;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree) return XCB_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
        if (const xcb_window_t client = ClientIn(children[i], depth - 1); client != XCB_NONE) return client;
    }
    return XCB_NONE;
}

// The root's children come in stacking order, bottom first, which gives the order of the result.
std::vector<xcb_window_t> XScreen::ClientStack() {
    std::vector<xcb_window_t> stack;
    const bool managed = WindowManagerRuns();
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_screen->root), nullptr));
    if (!tree) return stack;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr));
        if (!attributes || attributes->override_redirect || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        // Without a window manager the windows are the clients; with one, its own windows
        // (no client in them) stand for nothing.
        const xcb_window_t client = managed ? ClientIn(children[i], 3) : children[i];
        if (client != XCB_NONE) stack.push_back(client);
    }
    return stack;
}

// The EWMH check: the root names a window that names itself. A property left behind by a window
// manager that has ended fails, because the window it names is gone.
bool XScreen::WindowManagerRuns() {
    const std::vector<std::uint32_t> check = Property(m_screen->root, "_NET_SUPPORTING_WM_CHECK");
    return !check.empty() && Property(check.front(), "_NET_SUPPORTING_WM_CHECK") == check;
}

bool XScreen::IsDesktopWindow(xcb_window_t window) {
    const std::vector<std::uint32_t> types = Property(window, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t desktop = Atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    return std::find(types.begin(), types.end(), desktop) != types.end();
}

// The first matching window from the bottom of the stack is returned; _NET_WM_PID holds the
// process id as its first value.
std::optional<xcb_window_t> XScreen::DesktopWindowOf(pid_t pid) {
    for (xcb_window_t window : ClientStack()) {
        const std::vector<std::uint32_t> owner = Property(window, "_NET_WM_PID");
        if (IsDesktopWindow(window) && !owner.empty() && pid_t(owner.front()) == pid) return window;
    }
    return std::nullopt;
}

std::vector<xcb_window_t> XScreen::Popups() {
    std::vector<xcb_window_t> popups;
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_screen->root), nullptr));
    if (!tree) return popups;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr));
        if (attributes && attributes->override_redirect && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
            popups.push_back(children[i]);
        }
    }
    return popups;
}

bool XScreen::SameClient(xcb_window_t one, xcb_window_t other) const {
    // The bits outside resource_id_mask are the base that the server gave the client. Example with
    // mask 0x1fffff: 0x01a00003 and 0x01a00010 both have base 0x01a00000.
    const std::uint32_t mask = xcb_get_setup(m_connection)->resource_id_mask;
    return (one & ~mask) == (other & ~mask);
}

// The copy assumes 4 bytes per pixel and is made only when the reply holds at least that much;
// coordinates are narrowed to 16 bits.
std::vector<std::uint32_t> XScreen::Pixels(int x, int y, int width, int height) {
    std::vector<std::uint32_t> pixels;
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screen->root, std::int16_t(x), std::int16_t(y),
                      std::uint16_t(width), std::uint16_t(height), ~0u),
        nullptr));
    if (reply && xcb_get_image_data_length(reply.get()) >= 4 * width * height) {
        pixels.resize(std::size_t(width) * std::size_t(height));
        std::memcpy(pixels.data(), xcb_get_image_data(reply.get()), pixels.size() * 4);
    }
    for (std::uint32_t& pixel : pixels) pixel &= 0xffffff;
    return pixels;
}

std::uint32_t XScreen::Pixel(int x, int y) {
    const std::vector<std::uint32_t> pixels = Pixels(x, y, 1, 1);
    // 0xff000000 marks a pixel that could not be read; it differs from every 0x00RRGGBB value.
    return pixels.empty() ? 0xff000000u : pixels.front();
}

// The pointer moves first, and the 200 ms pause lets the desktop see it before the press.
void XScreen::Click(int x, int y, int button) {
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_screen->root, std::int16_t(x),
                        std::int16_t(y), 0);
    xcb_flush(m_connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A root of XCB_NONE makes the button events happen at the pointer's current position, which
    // was just set.
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, std::uint8_t(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, std::uint8_t(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // Replies arrive in order, so waiting for this reply means the server has handled the fake
    // press and release before Click returns.
    Reply<xcb_get_input_focus_reply_t> synced(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

}  // namespace desktopsession
