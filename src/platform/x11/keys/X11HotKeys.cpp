#include "platform/x11/keys/X11HotKeys.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11/keys/ServerKeyActions.h"
#include "platform/x11/keys/VirtualKeySyms.h"
#include "ui/MessageLoop.h"
#include "ui/Messages.h"
#include "ui/VirtualKeys.h"

namespace x11 {
namespace {

constexpr xcb_keysym_t kNumLockSym = 0xff7f;

// The modifiers that tell one combination from another; the lock modifiers are left out so a
// hot key works whether NumLock or CapsLock is on.
constexpr std::uint16_t kSignificantModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

std::uint16_t ServerModifiers(unsigned modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & ui::MOD_ALT) mask |= XCB_MOD_MASK_1;
    if (modifiers & ui::MOD_CONTROL) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & ui::MOD_SHIFT) mask |= XCB_MOD_MASK_SHIFT;
    return mask;
}

// One passive grab: a key code with the exact modifier state it fires on.
struct Grab {
    xcb_keycode_t keycode;
    std::uint16_t modifiers;
    friend bool operator==(const Grab&, const Grab&) = default;
};

}  // namespace

unsigned X11HotKeys::KeySymFor(unsigned vk) { return KeySymOfVirtualKey(vk); }

// Owns the connection and the thread that serves it. Everything that talks to the server
// after construction happens on that thread: requests from Register and Unregister are
// queued, the thread is woken through the eventfd, and the caller waits for the answer.
class X11HotKeys::Backend {
public:
    explicit Backend(ui::MessageLoop& loop);
    ~Backend();

    bool HasDisplay() const { return m_connection != nullptr; }
    // `serverAction` learns the sym of the server's action when the answer is KeptBySystem.
    platform::HotKeyStatus Register(ui::WindowHandle window, int id, unsigned modifiers, unsigned virtualKey,
                                    std::uint32_t& serverAction);
    bool Unregister(ui::WindowHandle window, int id);

private:
    using Status = platform::HotKeyStatus;
    struct Request {
        bool add = false;
        ui::WindowHandle window = ui::kNoWindow;
        int id = 0;
        unsigned modifiers = 0;
        unsigned virtualKey = 0;
        bool done = false;
        Status result = Status::Unavailable;
        std::uint32_t serverAction = 0;  // with KeptBySystem
    };
    struct Registration {
        ui::WindowHandle window;
        int id;
        unsigned modifiers;  // as given: for lParam
        unsigned virtualKey;
        xcb_keysym_t keysym;
        std::uint16_t mask;  // the modifiers in server terms
        std::vector<Grab> grabs;  // after a keyboard change, possibly fewer or none
    };

    Status Submit(Request& request);
    void Wake();
    void Run();
    void ServeRequests();
    Status Add(Request& request);
    std::uint32_t ServerAction(const std::vector<Grab>& grabs, std::uint16_t mask);
    bool Remove(const Request& request);
    void DrainEvents();
    void OnKeyPress(const xcb_key_press_event_t& event);
    void Remap();

    std::vector<xcb_keycode_t> KeycodesOf(xcb_keysym_t keysym);
    std::uint16_t FindNumLockMask();
    std::vector<Grab> PlanGrabs(xcb_keysym_t keysym, std::uint16_t mask);
    bool IsHeld(const std::vector<Grab>& grabs) const;
    bool TakeGrabs(const std::vector<Grab>& grabs);
    void ReleaseGrabs(const std::vector<Grab>& grabs);

    ui::MessageLoop& m_loop;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    int m_wakeFd = -1;

    // Server state and registrations: the thread's alone while it runs, the destructor's after.
    xcb_key_symbols_t* m_symbols = nullptr;
    std::uint16_t m_numLockMask = 0;
    std::vector<Registration> m_registrations;

    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::deque<Request*> m_requests;
    bool m_serving = false;  // the thread takes requests
    bool m_stopping = false;

    std::thread m_thread;
};

X11HotKeys::Backend::Backend(ui::MessageLoop& loop) : m_loop(loop) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (screens.rem == 0 || m_wakeFd < 0) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = screens.data->root;
    m_symbols = xcb_key_symbols_alloc(m_connection);
    m_numLockMask = FindNumLockMask();
    m_serving = true;
    m_thread = std::thread([this] { Run(); });
}

X11HotKeys::Backend::~Backend() {
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        Wake();
        m_thread.join();
    }
    if (m_connection != nullptr) {
        for (const Registration& registration : m_registrations) ReleaseGrabs(registration.grabs);
        m_registrations.clear();
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }
    if (m_wakeFd >= 0) close(m_wakeFd);
}

platform::HotKeyStatus X11HotKeys::Backend::Register(ui::WindowHandle window, int id, unsigned modifiers,
                                                    unsigned virtualKey, std::uint32_t& serverAction) {
    Request request{.add = true, .window = window, .id = id, .modifiers = modifiers, .virtualKey = virtualKey};
    Status status = Submit(request);
    serverAction = request.serverAction;
    return status;
}

bool X11HotKeys::Backend::Unregister(ui::WindowHandle window, int id) {
    Request request{.add = false, .window = window, .id = id};
    return Submit(request) == Status::Registered;
}

platform::HotKeyStatus X11HotKeys::Backend::Submit(Request& request) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_serving) return Status::Unavailable;
        m_requests.push_back(&request);
    }
    Wake();
    std::unique_lock lock(m_mutex);
    m_answered.wait(lock, [&] { return request.done; });
    return request.result;
}

void X11HotKeys::Backend::Wake() {
    const std::uint64_t one = 1;
    // A full counter (never in practice) already means "wake up".
    ssize_t written = write(m_wakeFd, &one, sizeof one);
    (void)written;
}

void X11HotKeys::Backend::Run() {
    const int xcbFd = xcb_get_file_descriptor(m_connection);
    for (;;) {
        ServeRequests();
        // Requests wait for replies and may read events on the way; those sit in xcb's queue
        // where poll() cannot see them, so the queue is emptied before every wait.
        DrainEvents();
        if (xcb_connection_has_error(m_connection)) break;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) break;
        }
        pollfd fds[2] = {{xcbFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            ssize_t got = read(m_wakeFd, &count, sizeof count);
            (void)got;
        }
    }
    // Stopped, or the server went away: whoever still waits gets a refusal.
    std::lock_guard lock(m_mutex);
    m_serving = false;
    for (Request* request : m_requests) {
        request->result = Status::Unavailable;
        request->done = true;
    }
    m_requests.clear();
    m_answered.notify_all();
}

void X11HotKeys::Backend::ServeRequests() {
    std::deque<Request*> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_requests);
    }
    for (Request* request : batch) {
        Status result = request->add ? Add(*request) : (Remove(*request) ? Status::Registered : Status::Unavailable);
        std::lock_guard lock(m_mutex);
        request->result = result;
        request->done = true;
    }
    if (!batch.empty()) {
        std::lock_guard lock(m_mutex);
        m_answered.notify_all();
    }
}

platform::HotKeyStatus X11HotKeys::Backend::Add(Request& request) {
    auto same = [&](const Registration& r) { return r.window == request.window && r.id == request.id; };
    if (std::any_of(m_registrations.begin(), m_registrations.end(), same)) return Status::Unavailable;
    const xcb_keysym_t keysym = KeySymFor(request.virtualKey);
    const std::uint16_t mask = ServerModifiers(request.modifiers);
    std::vector<Grab> grabs = PlanGrabs(keysym, mask);
    if (grabs.empty()) return Status::NoSuchKey;
    if (IsHeld(grabs) || !TakeGrabs(grabs)) {
        return xcb_connection_has_error(m_connection) ? Status::Unavailable : Status::Taken;
    }
    request.serverAction = ServerAction(grabs, mask);
    m_registrations.push_back(Registration{request.window, request.id, request.modifiers, request.virtualKey, keysym,
                                           mask, std::move(grabs)});
    return request.serverAction != 0 ? Status::KeptBySystem : Status::Registered;
}

// The grab holds the combination all the same, but a key the keymap spends on an action of the
// server never reaches us; the combination is kept when every key it is on is.
std::uint32_t X11HotKeys::Backend::ServerAction(const std::vector<Grab>& grabs, std::uint16_t mask) {
    std::uint32_t action = 0;
    for (const Grab& grab : grabs) {
        if ((grab.modifiers & ~mask) != 0) continue;  // the same key with a lock modifier on
        action = ServerActionOf(grab.keycode, mask);
        if (action == 0) return 0;
    }
    return action;
}

bool X11HotKeys::Backend::Remove(const Request& request) {
    auto it = std::find_if(m_registrations.begin(), m_registrations.end(), [&](const Registration& r) {
        return r.window == request.window && r.id == request.id;
    });
    if (it == m_registrations.end()) return false;
    ReleaseGrabs(it->grabs);
    m_registrations.erase(it);
    return true;
}

void X11HotKeys::Backend::DrainEvents() {
    for (;;) {
        bool remap = false;
        while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
            switch (event->response_type & 0x7f) {
                case XCB_KEY_PRESS:
                    OnKeyPress(*reinterpret_cast<const xcb_key_press_event_t*>(event.get()));
                    break;
                case XCB_MAPPING_NOTIFY: {
                    const auto& mapping = *reinterpret_cast<const xcb_mapping_notify_event_t*>(event.get());
                    if (mapping.request != XCB_MAPPING_POINTER) remap = true;
                    break;
                }
                default:
                    break;  // key releases, errors of unchecked requests
            }
        }
        // A keyboard change usually comes as a burst of notifications: grab again once for
        // all of them, then look for what arrived meanwhile.
        if (!remap) return;
        Remap();
    }
}

void X11HotKeys::Backend::OnKeyPress(const xcb_key_press_event_t& event) {
    const std::uint16_t state = event.state & kSignificantModifiers;
    for (const Registration& registration : m_registrations) {
        if (registration.mask != state) continue;
        bool ours = std::any_of(registration.grabs.begin(), registration.grabs.end(),
                                [&](const Grab& grab) { return grab.keycode == event.detail; });
        if (!ours) continue;
        m_loop.Post(registration.window, ui::WM_HOTKEY, static_cast<ui::WPARAM>(registration.id),
                    ui::MakeLParam(static_cast<ui::WORD>(registration.modifiers),
                                   static_cast<ui::WORD>(registration.virtualKey)));
        return;
    }
}

void X11HotKeys::Backend::Remap() {
    xcb_key_symbols_free(m_symbols);
    m_symbols = xcb_key_symbols_alloc(m_connection);
    m_numLockMask = FindNumLockMask();
    // Grabs are on key codes, and after a change they may name other keys. Only what differs is
    // let go and taken: the server also reports changes that change nothing (a keyboard
    // switching devices), and a key pressed meanwhile must still be caught.
    auto contains = [](const std::vector<Grab>& grabs, const Grab& grab) {
        return std::find(grabs.begin(), grabs.end(), grab) != grabs.end();
    };
    for (Registration& registration : m_registrations) {
        std::vector<Grab> wanted = PlanGrabs(registration.keysym, registration.mask);
        std::vector<Grab> kept, stale, fresh;
        for (const Grab& grab : registration.grabs) (contains(wanted, grab) ? kept : stale).push_back(grab);
        for (const Grab& grab : wanted) {
            if (!contains(registration.grabs, grab)) fresh.push_back(grab);
        }
        if (stale.empty() && fresh.empty()) continue;
        ReleaseGrabs(stale);
        registration.grabs = std::move(kept);
        // When another client holds one of the new states, the hot key keeps the ones it has.
        if (!fresh.empty() && !IsHeld(fresh) && TakeGrabs(fresh)) {
            registration.grabs.insert(registration.grabs.end(), fresh.begin(), fresh.end());
        }
    }
}

std::vector<xcb_keycode_t> X11HotKeys::Backend::KeycodesOf(xcb_keysym_t keysym) {
    std::vector<xcb_keycode_t> keycodes;
    if (keysym == 0) return keycodes;
    XcbPtr<xcb_keycode_t> list{xcb_key_symbols_get_keycode(m_symbols, keysym)};
    for (const xcb_keycode_t* code = list.get(); code != nullptr && *code != XCB_NO_SYMBOL; ++code) {
        keycodes.push_back(*code);
    }
    std::sort(keycodes.begin(), keycodes.end());
    keycodes.erase(std::unique(keycodes.begin(), keycodes.end()), keycodes.end());
    return keycodes;
}

std::uint16_t X11HotKeys::Backend::FindNumLockMask() {
    const std::vector<xcb_keycode_t> numLock = KeycodesOf(kNumLockSym);
    if (numLock.empty()) return 0;
    XcbPtr<xcb_get_modifier_mapping_reply_t> reply{
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr)};
    if (!reply) return 0;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    // Shift, Lock and Control (0 to 2) are never NumLock's.
    for (int modifier = 3; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            xcb_keycode_t code = keycodes[modifier * perModifier + i];
            if (code != 0 && std::binary_search(numLock.begin(), numLock.end(), code)) {
                return static_cast<std::uint16_t>(1u << modifier);
            }
        }
    }
    return 0;
}

std::vector<Grab> X11HotKeys::Backend::PlanGrabs(xcb_keysym_t keysym, std::uint16_t mask) {
    std::vector<std::uint16_t> locks{0, XCB_MOD_MASK_LOCK};
    if (m_numLockMask != 0) {
        locks.push_back(m_numLockMask);
        locks.push_back(static_cast<std::uint16_t>(m_numLockMask | XCB_MOD_MASK_LOCK));
    }
    std::vector<Grab> grabs;
    for (xcb_keycode_t keycode : KeycodesOf(keysym)) {
        for (std::uint16_t lock : locks) grabs.push_back(Grab{keycode, static_cast<std::uint16_t>(mask | lock)});
    }
    return grabs;
}

bool X11HotKeys::Backend::IsHeld(const std::vector<Grab>& grabs) const {
    // Grabbing a key twice on one connection succeeds silently, so our own combinations are
    // checked here: one key state must not belong to two registrations.
    for (const Registration& registration : m_registrations) {
        for (const Grab& grab : grabs) {
            if (std::find(registration.grabs.begin(), registration.grabs.end(), grab) != registration.grabs.end()) {
                return true;
            }
        }
    }
    return false;
}

bool X11HotKeys::Backend::TakeGrabs(const std::vector<Grab>& grabs) {
    std::vector<xcb_void_cookie_t> cookies;
    cookies.reserve(grabs.size());
    for (const Grab& grab : grabs) {
        cookies.push_back(xcb_grab_key_checked(m_connection, 1, m_root, grab.modifiers, grab.keycode,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    // An Access error means another client holds that state of the key. All or nothing.
    std::vector<Grab> taken;
    bool refused = false;
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        XcbPtr<xcb_generic_error_t> error{xcb_request_check(m_connection, cookies[i])};
        if (error) {
            refused = true;
        } else {
            taken.push_back(grabs[i]);
        }
    }
    if (xcb_connection_has_error(m_connection)) return false;
    if (refused) ReleaseGrabs(taken);
    return !refused;
}

void X11HotKeys::Backend::ReleaseGrabs(const std::vector<Grab>& grabs) {
    if (grabs.empty()) return;
    std::vector<xcb_void_cookie_t> cookies;
    cookies.reserve(grabs.size());
    for (const Grab& grab : grabs) {
        cookies.push_back(xcb_ungrab_key_checked(m_connection, grab.keycode, m_root, grab.modifiers));
    }
    // Waiting for the answers means the keys are free for others once we return.
    for (xcb_void_cookie_t cookie : cookies) std::free(xcb_request_check(m_connection, cookie));
}

X11HotKeys::X11HotKeys(ui::MessageLoop& loop) : m_loop(loop) {}

X11HotKeys::~X11HotKeys() = default;

X11HotKeys::Backend& X11HotKeys::Started() const {
    if (!m_backend) m_backend = std::make_unique<Backend>(m_loop);
    return *m_backend;
}

bool X11HotKeys::HasDisplay() const { return Started().HasDisplay(); }

namespace {

std::string CombinationName(unsigned modifiers, unsigned virtualKey) {
    std::string name;
    if (modifiers & ui::MOD_CONTROL) name += "Ctrl+";
    if (modifiers & ui::MOD_ALT) name += "Alt+";
    if (modifiers & ui::MOD_SHIFT) name += "Shift+";
    return name + KeySymName(X11HotKeys::KeySymFor(virtualKey));
}

}  // namespace

platform::HotKeyStatus X11HotKeys::Register(ui::WindowHandle window, int id, unsigned modifiers,
                                            unsigned virtualKey) {
    using platform::HotKeyStatus;
    if (virtualKey == 0) return HotKeyStatus::NoKey;
    if (KeySymFor(virtualKey) == 0) return HotKeyStatus::NoSuchKey;
    if ((modifiers & ~(ui::MOD_ALT | ui::MOD_CONTROL | ui::MOD_SHIFT)) != 0) return HotKeyStatus::Unavailable;
    std::uint32_t serverAction = 0;
    HotKeyStatus status = Started().Register(window, id, modifiers, virtualKey, serverAction);
    if (status != HotKeyStatus::KeptBySystem) return status;
    // The grab is ours, but the server acts on the key before any client sees it.
    if (m_toldKept.insert(modifiers << 16 | virtualKey).second) {
        std::fprintf(stderr, "tavolin: hot key %s is kept by the X server for %s; it will not reach the program\n",
                     CombinationName(modifiers, virtualKey).c_str(), KeySymName(serverAction).c_str());
    }
    return status;
}

// Before the first registration nothing is registered, and nothing needs starting.
bool X11HotKeys::Unregister(ui::WindowHandle window, int id) {
    return m_backend && m_backend->Unregister(window, id);
}

}  // namespace x11
