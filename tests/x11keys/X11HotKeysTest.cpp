// The X11 hot keys against a real X server (Xvfb): keys are pressed through XTEST on a
// connection of the test's own, and WM_HOTKEY must come through the message loop.

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/x11/keys/X11HotKeys.h"
#include "ui/Clock.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace {

using namespace std::chrono_literals;

using Status = platform::HotKeyStatus;
bool Registered(Status status) { return status == Status::Registered; }

constexpr unsigned kAlt = 1;
constexpr unsigned kControl = 2;
constexpr unsigned kShift = 4;
constexpr unsigned kHome = 0x24;
constexpr unsigned kF1 = 0x70;
constexpr unsigned kF2 = 0x71;

constexpr xcb_keysym_t kControlL = 0xffe3;
constexpr xcb_keysym_t kAltL = 0xffe9;
constexpr xcb_keysym_t kShiftL = 0xffe1;
constexpr xcb_keysym_t kNumLock = 0xff7f;
constexpr xcb_keysym_t kCapsLock = 0xffe5;
constexpr xcb_keysym_t kHomeSym = 0xff50;
constexpr xcb_keysym_t kF1Sym = 0xffbe;
constexpr xcb_keysym_t kF2Sym = 0xffbf;
constexpr xcb_keysym_t kF9Sym = 0xffc6;
constexpr xcb_keysym_t kKSym = 0x6b;
constexpr xcb_keysym_t kKpAddSym = 0xffab;
constexpr xcb_keysym_t kKpSubtractSym = 0xffad;

// A view with nothing to show. Its wait returns at least every few milliseconds so a test's
// own deadline is checked even when nothing arrives.
class QuietView final : public ui::View {
public:
    void WindowCreated(ui::Window&) override {}
    void WindowDestroyed(ui::Window&) override {}
    void WindowChanged(ui::Window&, ui::Change) override {}
    void ListChanged(ui::ListBoxControl&, const ui::ListChange&) override {}
    void ModalStarted(ui::Window&) override {}
    void ModalEnded(ui::Window&) override {}
    void PopupMenuOpened(ui::PopupMenuSession&) override {}
    void PopupMenuClosed(ui::PopupMenuSession&) override {}

    void WaitForEvents(std::optional<ui::TimePoint> deadline) override {
        auto until = std::chrono::steady_clock::now() + 10ms;
        if (deadline && *deadline < until) until = *deadline;
        std::unique_lock lock(m_mutex);
        m_wake.wait_until(lock, until, [&] { return m_woken; });
        m_woken = false;
    }
    void Wake() override {
        std::lock_guard lock(m_mutex);
        m_woken = true;
        m_wake.notify_one();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
};

// A top-level window that keeps every WM_HOTKEY it receives.
class HotKeyWindow final : public ui::Window {
public:
    HotKeyWindow() : Window(ui::WindowKind::Dialog) { Create(CreateParams{}); }

    ui::LRESULT WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) override {
        if (message == ui::WM_HOTKEY) received.emplace_back(wParam, lParam);
        return Window::WindowProc(message, wParam, lParam);
    }

    std::vector<std::pair<ui::WPARAM, ui::LPARAM>> received;
};

// Another client of the same server: it types through XTEST and grabs keys of its own.
class OtherClient {
public:
    OtherClient() {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_connection);
    }
    ~OtherClient() {
        if (m_symbols) xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    bool IsOpen() const { return m_symbols != nullptr; }
    xcb_connection_t* Connection() const { return m_connection; }
    xcb_window_t Root() const { return m_root; }

    xcb_keycode_t Code(xcb_keysym_t keysym) {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        return code;
    }

    void Fake(uint8_t type, xcb_keycode_t code) {
        xcb_test_fake_input(m_connection, type, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    }
    // Presses the modifiers and the key, releases them in reverse order, and waits until the
    // server has taken it all.
    void Chord(std::initializer_list<xcb_keysym_t> modifiers, xcb_keycode_t key) {
        for (xcb_keysym_t modifier : modifiers) Fake(XCB_KEY_PRESS, Code(modifier));
        Fake(XCB_KEY_PRESS, key);
        Fake(XCB_KEY_RELEASE, key);
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) Fake(XCB_KEY_RELEASE, Code(*it));
        Sync();
    }
    void Tap(xcb_keysym_t keysym) { Chord({}, Code(keysym)); }

    void Sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    // The modifier and lock state the server holds for the keyboard.
    uint16_t State() {
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr);
        uint16_t mask = reply ? reply->mask : 0;
        std::free(reply);
        return mask;
    }

    // The modifier bit the Num_Lock key is on; 0 when none.
    uint16_t NumLockMask() {
        const xcb_keycode_t numLock = Code(kNumLock);
        xcb_get_modifier_mapping_reply_t* reply =
            xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
        if (reply == nullptr) return 0;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
        uint16_t mask = 0;
        for (int i = 0; i < 8 * reply->keycodes_per_modifier; ++i) {
            if (codes[i] == numLock) mask = static_cast<uint16_t>(1u << (i / reply->keycodes_per_modifier));
        }
        std::free(reply);
        return mask;
    }

    // True when the server let this client grab the key with exactly these modifiers.
    bool TryGrab(xcb_keycode_t code, uint16_t modifiers) {
        xcb_generic_error_t* error = xcb_request_check(
            m_connection, xcb_grab_key_checked(m_connection, 1, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return error == nullptr;
    }
    void Ungrab(xcb_keycode_t code, uint16_t modifiers) {
        xcb_ungrab_key(m_connection, code, m_root, modifiers);
        Sync();
    }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_key_symbols_t* m_symbols = nullptr;
};

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// An X server resets when its last client leaves, and refuses connections meanwhile. One
// connection held for the whole run keeps the server (and its lock state) steady between tests.
class ServerKeeper : public ::testing::Environment {
public:
    void SetUp() override {
        if (HaveDisplay()) m_client = std::make_unique<OtherClient>();
    }
    void TearDown() override { m_client.reset(); }

private:
    std::unique_ptr<OtherClient> m_client;
};
const auto* const g_serverKeeper = ::testing::AddGlobalTestEnvironment(new ServerKeeper);

class X11HotKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "DISPLAY is not set";
        m_runtime = std::make_unique<ui::Runtime>(m_clock, m_view);
        m_window = std::make_unique<HotKeyWindow>();
        m_hotKeys = std::make_unique<x11::X11HotKeys>(m_runtime->Loop());
        m_other = std::make_unique<OtherClient>();
        ASSERT_TRUE(m_hotKeys->HasDisplay());
        ASSERT_TRUE(m_other->IsOpen());
    }
    void TearDown() override {
        m_other.reset();
        m_hotKeys.reset();
        m_window.reset();
        m_runtime.reset();
    }

    ui::WindowHandle Window() const { return m_window->Handle(); }
    const std::vector<std::pair<ui::WPARAM, ui::LPARAM>>& Received() const { return m_window->received; }

    // Runs the loop until `count` hot keys have arrived or `timeout` of real time has passed.
    bool WaitForHotKeys(std::size_t count, std::chrono::milliseconds timeout = 3s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        m_runtime->Loop().RunUntil(
            [&] { return Received().size() >= count || std::chrono::steady_clock::now() >= deadline; });
        return Received().size() >= count;
    }

    // Ctrl+Alt+F1 … F12 would not do: the server's keymap spends them on switching consoles.
    void PressCtrlAltHome() { m_other->Chord({kControlL, kAltL}, m_other->Code(kHomeSym)); }

    ui::SteadyClock m_clock;
    QuietView m_view;
    std::unique_ptr<ui::Runtime> m_runtime;
    std::unique_ptr<HotKeyWindow> m_window;
    std::unique_ptr<x11::X11HotKeys> m_hotKeys;
    std::unique_ptr<OtherClient> m_other;
};

// Every virtual-key code with a key sym maps to it; codes that name no key give 0.
TEST(X11KeySyms, FollowTheVirtualKeyTable) {
    struct Case {
        unsigned vk;
        unsigned keysym;
    };
    const Case cases[] = {
        {'A', 0x61},    {'Z', 0x7a},    {'0', 0x30},    {'9', 0x39},    {0x70, 0xffbe}, {0x87, 0xffd5},
        {0x20, 0x20},   {0x25, 0xff51}, {0x26, 0xff52}, {0x27, 0xff53}, {0x28, 0xff54}, {0x24, 0xff50},
        {0x21, 0xff55}, {0x22, 0xff56}, {0x23, 0xff57}, {0x2D, 0xff63}, {0x2E, 0xffff}, {0x0D, 0xff0d},
        {0x1B, 0xff1b}, {0x09, 0xff09}, {0x60, 0xffb0}, {0x61, 0xffb1}, {0x69, 0xffb9}, {0x13, 0xff13},
        {0x2C, 0xff61}, {0x08, 0xff08}, {0x0C, 0xff0b}, {0x14, 0xffe5}, {0x90, 0xff7f}, {0x91, 0xff14},
        // keypad * + separator - . /
        {0x6A, 0xffaa}, {0x6B, 0xffab}, {0x6C, 0xffac}, {0x6D, 0xffad}, {0x6E, 0xffae}, {0x6F, 0xffaf},
        // ; = , - . / ` [ \ ] ' and the ISO key beside Shift
        {0xBA, 0x3b},   {0xBB, 0x3d},   {0xBC, 0x2c},   {0xBD, 0x2d},   {0xBE, 0x2e},   {0xBF, 0x2f},
        {0xC0, 0x60},   {0xDB, 0x5b},   {0xDC, 0x5c},   {0xDD, 0x5d},   {0xDE, 0x27},   {0xE2, 0x3c},
        {0x5B, 0xffeb}, {0x5C, 0xffec}, {0x5D, 0xff67}, {0x10, 0xffe1}, {0x11, 0xffe3}, {0x12, 0xffe9},
        {0xA0, 0xffe1}, {0xA1, 0xffe2}, {0xA2, 0xffe3}, {0xA3, 0xffe4}, {0xA4, 0xffe9}, {0xA5, 0xffea},
        {0x1C, 0xff23}, {0x1D, 0xff22}, {0x19, 0xff21}, {0x15, 0xff27}, {0x2F, 0xff6a}, {0x29, 0xff60},
        {0xAD, 0x1008ff12}, {0xAE, 0x1008ff11}, {0xAF, 0x1008ff13}, {0xB3, 0x1008ff14}, {0xA6, 0x1008ff26},
        // no key
        {0, 0},         {0x07, 0},      {0x0A, 0},      {0x88, 0},      {0xFF, 0},      {0x3A, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(x11::X11HotKeys::KeySymFor(c.vk), c.keysym) << std::hex << c.vk;
}

TEST(X11HotKeysNoDisplay, RefusesEveryRegistration) {
    std::optional<std::string> saved;
    if (const char* display = std::getenv("DISPLAY")) saved = display;
    unsetenv("DISPLAY");
    {
        ui::SteadyClock clock;
        QuietView view;
        ui::Runtime runtime(clock, view);
        HotKeyWindow window;
        x11::X11HotKeys hotKeys(runtime.Loop());
        EXPECT_FALSE(hotKeys.HasDisplay());
        EXPECT_EQ(hotKeys.Register(window.Handle(), 1, kControl | kAlt, kF1), Status::Unavailable);
        EXPECT_FALSE(hotKeys.Unregister(window.Handle(), 1));
    }
    if (saved) setenv("DISPLAY", saved->c_str(), 1);
}

TEST_F(X11HotKeysTest, PressedCombinationReachesTheWindow) {
    ASSERT_TRUE(Registered(m_hotKeys->Register(Window(), 7, kControl | kAlt, kHome)));
    ASSERT_TRUE(Registered(m_hotKeys->Register(Window(), 8, kShift, 'A')));
    ASSERT_TRUE(Registered(m_hotKeys->Register(Window(), 9, kControl | kShift, kF1)));

    PressCtrlAltHome();
    ASSERT_TRUE(WaitForHotKeys(1));
    EXPECT_EQ(Received()[0].first, 7u);
    EXPECT_EQ(Received()[0].second, ui::MakeLParam(kControl | kAlt, kHome));

    // The same key with other modifiers is not the hot key.
    m_other->Chord({kControlL}, m_other->Code(kHomeSym));
    m_other->Chord({kShiftL}, m_other->Code('a'));
    m_other->Chord({kControlL, kShiftL}, m_other->Code(kF1Sym));
    ASSERT_TRUE(WaitForHotKeys(3));
    EXPECT_EQ(Received()[1].first, 8u);
    EXPECT_EQ(Received()[1].second, ui::MakeLParam(kShift, 'A'));
    EXPECT_EQ(Received()[2].first, 9u);
    EXPECT_EQ(Received()[2].second, ui::MakeLParam(kControl | kShift, kF1));
}

TEST_F(X11HotKeysTest, LockKeysDoNotGetInTheWay) {
    ASSERT_TRUE(Registered(m_hotKeys->Register(Window(), 7, kControl | kAlt, kHome)));
    m_other->Tap(kNumLock);
    EXPECT_NE(m_other->State() & m_other->NumLockMask(), 0) << "NumLock did not lock";
    PressCtrlAltHome();
    EXPECT_TRUE(WaitForHotKeys(1));

    m_other->Tap(kCapsLock);
    EXPECT_NE(m_other->State() & XCB_MOD_MASK_LOCK, 0) << "CapsLock did not lock";
    PressCtrlAltHome();
    EXPECT_TRUE(WaitForHotKeys(2));

    // Both off again for the tests after this one.
    m_other->Tap(kNumLock);
    m_other->Tap(kCapsLock);
    EXPECT_EQ(m_other->State(), 0);
}

TEST_F(X11HotKeysTest, CombinationHeldByAnotherClientIsRefused) {
    ASSERT_TRUE(Registered(m_hotKeys->Register(Window(), 7, kControl | kAlt, kHome)));
    {
        // A second running program.
        x11::X11HotKeys second(m_runtime->Loop());
        EXPECT_EQ(second.Register(Window(), 9, kControl | kAlt, kHome), Status::Taken);
        ASSERT_TRUE(m_hotKeys->Unregister(Window(), 7));
        EXPECT_TRUE(Registered(second.Register(Window(), 9, kControl | kAlt, kHome)));
    }

    // Another client holds only the CapsLock state of Ctrl+Shift+F2: the registration fails
    // and keeps none of the states it did get.
    const xcb_keycode_t f2 = m_other->Code(kF2Sym);
    const uint16_t controlShift = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
    ASSERT_TRUE(m_other->TryGrab(f2, controlShift | XCB_MOD_MASK_LOCK));
    EXPECT_EQ(m_hotKeys->Register(Window(), 10, kControl | kShift, kF2), Status::Taken);
    OtherClient third;
    EXPECT_TRUE(third.TryGrab(f2, controlShift));
}

TEST_F(X11HotKeysTest, RefusesWhatCannotBeRegistered) {
    EXPECT_EQ(m_hotKeys->Register(Window(), 1, kControl | kAlt, 0), Status::NoKey);
    EXPECT_EQ(m_hotKeys->Register(Window(), 1, kControl | kAlt, 0x07), Status::NoSuchKey);
    EXPECT_EQ(m_hotKeys->Register(Window(), 1, 8, kHome), Status::Unavailable);
    ASSERT_TRUE(Registered(m_hotKeys->Register(Window(), 1, kControl | kAlt, kHome)));
    EXPECT_EQ(m_hotKeys->Register(Window(), 1, kControl | kAlt, kF2), Status::Unavailable)
        << "id already used by the window";
    EXPECT_EQ(m_hotKeys->Register(Window(), 2, kControl | kAlt, kHome), Status::Taken) << "combination already ours";
    EXPECT_FALSE(m_hotKeys->Unregister(Window(), 2));
    EXPECT_TRUE(m_hotKeys->Unregister(Window(), 1));
}

TEST_F(X11HotKeysTest, UnregisteredCombinationIsFreeAndSilent) {
    ASSERT_TRUE(Registered(m_hotKeys->Register(Window(), 7, kControl | kAlt, kHome)));
    ASSERT_TRUE(m_hotKeys->Unregister(Window(), 7));
    EXPECT_FALSE(m_hotKeys->Unregister(Window(), 7));

    PressCtrlAltHome();
    EXPECT_FALSE(WaitForHotKeys(1, 300ms));

    // Every lock state of the key was let go.
    const xcb_keycode_t home = m_other->Code(kHomeSym);
    const uint16_t controlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    const uint16_t numLock = m_other->NumLockMask();
    ASSERT_NE(numLock, 0);
    const int lockBit = XCB_MOD_MASK_LOCK;
    for (int lock : {0, lockBit, int{numLock}, numLock | lockBit}) {
        EXPECT_TRUE(m_other->TryGrab(home, static_cast<uint16_t>(controlAlt | lock))) << "lock state " << lock;
    }
}

// Puts Home also on a key that had no symbol, and takes it off again: the hot key follows.
TEST_F(X11HotKeysTest, FollowsKeyboardMappingChanges) {
    xcb_connection_t* c = m_other->Connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const uint8_t count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    ASSERT_NE(mapping, nullptr);
    const int perKey = mapping->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
    xcb_keycode_t spare = 0;
    for (int code = setup->max_keycode; code >= setup->min_keycode && spare == 0; --code) {
        const xcb_keysym_t* row = syms + (code - setup->min_keycode) * perKey;
        if (std::all_of(row, row + perKey, [](xcb_keysym_t s) { return s == 0; })) spare = static_cast<xcb_keycode_t>(code);
    }
    std::free(mapping);
    ASSERT_NE(spare, 0) << "no key without symbols";

    ASSERT_TRUE(Registered(m_hotKeys->Register(Window(), 7, kControl | kAlt, kHome)));
    std::vector<xcb_keysym_t> row(perKey, 0);
    row[0] = kHomeSym;
    xcb_change_keyboard_mapping(c, 1, spare, static_cast<uint8_t>(perKey), row.data());
    m_other->Sync();

    // The new key is grabbed once the change has reached the hot keys' thread; until then a
    // press goes elsewhere, so press again until it arrives.
    for (int attempt = 0; attempt < 30 && Received().empty(); ++attempt) {
        m_other->Chord({kControlL, kAltL}, spare);
        WaitForHotKeys(1, 100ms);
    }
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].first, 7u);

    std::fill(row.begin(), row.end(), 0);
    xcb_change_keyboard_mapping(c, 1, spare, static_cast<uint8_t>(perKey), row.data());
    m_other->Sync();
}

// Keys beyond letters, digits and the navigation block: keypad operators, punctuation and
// Backspace register and arrive.
TEST_F(X11HotKeysTest, PunctuationKeypadAndBackspaceWork) {
    struct Case {
        unsigned vk;
        xcb_keysym_t keysym;
    };
    const Case cases[] = {{0x6B, 0xffab}, {0x6F, 0xffaf}, {0xBA, 0x3b}, {0xDE, 0x27}, {0xDB, 0x5b}, {0x08, 0xff08}};
    int id = 20;
    for (const Case& c : cases) {
        ASSERT_TRUE(Registered(m_hotKeys->Register(Window(), id, kControl | kShift, c.vk))) << std::hex << c.vk;
        m_other->Chord({kControlL, kShiftL}, m_other->Code(c.keysym));
        ASSERT_TRUE(WaitForHotKeys(static_cast<std::size_t>(id - 19))) << std::hex << c.vk;
        EXPECT_EQ(Received().back().first, static_cast<ui::WPARAM>(id));
        EXPECT_EQ(Received().back().second, ui::MakeLParam(kControl | kShift, static_cast<ui::WORD>(c.vk)));
        ++id;
    }
}

// Combinations the keyboard map spends on an action of the X server register, but the answer
// says the server keeps them, and stderr says so once per combination, naming the action: the
// console keys, and Ctrl+Alt with KP_Add or KP_Subtract, the server's video mode keys. Pressed,
// they never arrive. The same keys with other modifiers are ordinary hot keys.
TEST_F(X11HotKeysTest, CombinationsTheServerActsOnAreToldOnce) {
    constexpr unsigned kAdd = 0x6B;
    constexpr unsigned kSubtract = 0x6D;
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_hotKeys->Register(Window(), 1, kControl | kAlt, kF1), Status::KeptBySystem);
    ASSERT_TRUE(m_hotKeys->Unregister(Window(), 1));
    EXPECT_EQ(m_hotKeys->Register(Window(), 1, kControl | kAlt, kF1), Status::KeptBySystem);
    EXPECT_EQ(m_hotKeys->Register(Window(), 2, kControl | kAlt, 0x7B), Status::KeptBySystem);
    EXPECT_EQ(m_hotKeys->Register(Window(), 3, kControl | kAlt, kAdd), Status::KeptBySystem);
    EXPECT_EQ(m_hotKeys->Register(Window(), 4, kControl | kAlt, kSubtract), Status::KeptBySystem);
    EXPECT_EQ(m_hotKeys->Register(Window(), 5, kControl | kAlt | kShift, kF2), Status::Registered);
    EXPECT_EQ(m_hotKeys->Register(Window(), 6, kControl | kAlt, 'K'), Status::Registered);
    EXPECT_EQ(m_hotKeys->Register(Window(), 7, kAlt, kAdd), Status::Registered);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "tavolin: hot key Ctrl+Alt+F1 is kept by the X server for XF86Switch_VT_1; it will not reach the "
              "program\n"
              "tavolin: hot key Ctrl+Alt+F12 is kept by the X server for XF86Switch_VT_12; it will not reach the "
              "program\n"
              "tavolin: hot key Ctrl+Alt+KP_Add is kept by the X server for XF86Next_VMode; it will not reach the "
              "program\n"
              "tavolin: hot key Ctrl+Alt+KP_Subtract is kept by the X server for XF86Prev_VMode; it will not reach "
              "the program\n");

    // What was told is so: the kept combinations never arrive, the others do, in the order pressed.
    m_other->Chord({kControlL, kAltL}, m_other->Code(kKpAddSym));
    m_other->Chord({kControlL, kAltL}, m_other->Code(kKpSubtractSym));
    m_other->Chord({kControlL, kAltL}, m_other->Code(kF1Sym));
    m_other->Chord({kAltL}, m_other->Code(kKpAddSym));
    m_other->Chord({kControlL, kAltL}, m_other->Code(kKSym));
    ASSERT_TRUE(WaitForHotKeys(2));
    EXPECT_FALSE(WaitForHotKeys(3, 300ms));
    ASSERT_EQ(Received().size(), 2u);
    EXPECT_EQ(Received()[0].first, 7u);
    EXPECT_EQ(Received()[1].first, 6u);
}

// Which combinations the server keeps is the keyboard map's to say, not a list of keys: with
// F9's console switch taken off the map, Ctrl+Alt+F9 is an ordinary hot key and arrives.
TEST_F(X11HotKeysTest, AKeyTheMapGivesNoServerActionIsAnOrdinaryHotKey) {
    constexpr unsigned kF9 = 0x78;
    xcb_connection_t* c = m_other->Connection();
    const xcb_keycode_t f9 = m_other->Code(kF9Sym);
    ASSERT_NE(f9, 0);
    xcb_get_keyboard_mapping_reply_t* mapping =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, f9, 1), nullptr);
    ASSERT_NE(mapping, nullptr);
    const int perKey = mapping->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
    const std::vector<xcb_keysym_t> saved(syms, syms + perKey);
    std::free(mapping);

    EXPECT_EQ(m_hotKeys->Register(Window(), 1, kControl | kAlt, kF9), Status::KeptBySystem);
    ASSERT_TRUE(m_hotKeys->Unregister(Window(), 1));
    std::vector<xcb_keysym_t> plain(perKey, 0);
    plain[0] = kF9Sym;
    xcb_change_keyboard_mapping(c, 1, f9, static_cast<uint8_t>(perKey), plain.data());
    m_other->Sync();

    EXPECT_EQ(m_hotKeys->Register(Window(), 1, kControl | kAlt, kF9), Status::Registered);
    m_other->Chord({kControlL, kAltL}, f9);
    EXPECT_TRUE(WaitForHotKeys(1));

    xcb_change_keyboard_mapping(c, 1, f9, static_cast<uint8_t>(perKey), saved.data());
    m_other->Sync();
}

}  // namespace
