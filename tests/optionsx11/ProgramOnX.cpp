/*
 * Drives a real X server on the test's behalf and runs the program against it. XClient fakes
 * pointer and key input through XTEST, turning keysyms into keycodes, and ends each burst with a
 * round trip so the server has taken the input before the test polls. It also reads a window's
 * pixels back with GetImage. ProgramOnX lays out its folder, list and Tavolin.ini before the
 * program object is built. Steps polls a script of predicates while the main window runs modally,
 * and RunSteps guards that run with a watchdog that closes the named window and cancels the
 * dialog.
 */
#include "ProgramOnX.h"

#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <iterator>
#include <set>

#include "TestImages.h"
#include "mainwnd/CWallpaperDlg.h"

namespace xtest {

XClient::XClient() : m_connection(xcb_connect(nullptr, nullptr)) {
    // On a failed connection m_symbols stays null, so IsOpen() is false and no other member is set
    // up.
    if (xcb_connection_has_error(m_connection)) return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    m_symbols = xcb_key_symbols_alloc(m_connection);
}

XClient::~XClient() {
    if (m_symbols != nullptr) xcb_key_symbols_free(m_symbols);
    xcb_disconnect(m_connection);
}

void XClient::Click(QPoint global) {
    // Button events carry no position, so the pointer is first moved to the absolute root
    // position; the press and release of button 1 then land wherever it is.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                        static_cast<int16_t>(global.x()), static_cast<int16_t>(global.y()), 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    Sync();
}

void XClient::Chord(std::initializer_list<xcb_keysym_t> modifiers, xcb_keysym_t key) {
    for (xcb_keysym_t modifier : modifiers) Fake(XCB_KEY_PRESS, modifier);
    Fake(XCB_KEY_PRESS, key);
    Fake(XCB_KEY_RELEASE, key);
    // Modifiers are released in reverse order: Ctrl+Shift+F2 is Ctrl, Shift and F2 down, then F2,
    // Shift and Ctrl up.
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) Fake(XCB_KEY_RELEASE, *it);
    Sync();
}

XClient::Drawn XClient::Pixels(xcb_window_t window, int width, int height) {
    Drawn drawn;
    // All planes in ZPixmap; if the request fails the reply is null and the zero Drawn is
    // returned.
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), ~0u),
        nullptr);
    if (image == nullptr) return drawn;
    const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    const int count = xcb_get_image_data_length(image) / 4;
    std::set<uint32_t> colours;
    int lit = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t pixel = data[i] & 0xFFFFFF;
        if (pixel != 0) ++lit;
        // The colour set stops growing at 64 entries, which still leaves room for the tests'
        // threshold of 3. With 1000 lit pixels out of 4000, nonBlack comes out as 0.25.
        if (colours.size() < 64) colours.insert(pixel);
    }
    std::free(image);
    drawn.nonBlack = count > 0 ? static_cast<double>(lit) / count : 0;
    drawn.colours = colours.size();
    return drawn;
}

void XClient::Fake(uint8_t type, xcb_keysym_t keysym) {
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
    // The first keycode bound to the keysym is used, or 0 when none is. The array is heap memory
    // from xcb, so it is freed.
    const xcb_keycode_t code = codes != nullptr ? codes[0] : 0;
    std::free(codes);
    xcb_test_fake_input(m_connection, type, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
}

// The GetInputFocus reply arrives only after the server has handled every earlier request,
// including the faked input.
void XClient::Sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

QPoint CentreOf(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

namespace {

// The folder and list the program starts with; runs before the program object is made.
std::string PrepareFolder(testing_support::TempDir& dir, const std::string& settings) {
    // Called from the initializer of folder, after dir exists and before app is built, so the
    // program starts on these files.
    const std::string first = dir.File("walls/a.png");
    const std::string second = dir.File("walls/b.png");
    dir.Write("walls/.keep", "");
    EXPECT_TRUE(testing_support::MakeImage(first, 64, 48));
    EXPECT_TRUE(testing_support::MakeImage(second, 64, 48));
    dir.Write("walllist.txt", first + "\r\n" + second + "\r\n");
    dir.Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + dir.File("walls") + "\r\n" + settings);
    return dir.Path();
}

}  // namespace

// services takes the test's hot keys when the maker made some, and the X11 key grabs otherwise.
ProgramOnX::ProgramOnX(const std::string& settings, const HotKeysMaker& makeHotKeys)
    : folder(PrepareFolder(dir, settings)),
      testHotKeys(makeHotKeys ? makeHotKeys(runtime.Loop()) : nullptr),
      services{screen, desktop, images, watches, testHotKeys ? *testHotKeys : hotKeys, tray, cursor, requests} {}

QLineEdit* FirstHotKeyField(QWidget* sheet) {
    QLineEdit* first = nullptr;
    for (QLineEdit* field : sheet->findChildren<QLineEdit*>()) {
        if (!field->isVisible()) continue;
        // The highest field by global y wins; on equal heights the first one found is kept.
        if (first == nullptr || field->mapToGlobal(QPoint()).y() < first->mapToGlobal(QPoint()).y()) first = field;
    }
    return first;
}

bool OnXServer() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0' && QGuiApplication::platformName() == QStringLiteral("xcb");
}

Steps::Steps(std::vector<Step> steps)
    : m_steps(std::move(steps)), m_user([this] {
          while (m_done < m_steps.size() && m_steps[m_done]()) ++m_done;
          return m_done == m_steps.size();
      }, 20) {}

Steps::Step Do(std::function<void()> action) {
    return [action = std::move(action)] {
        action();
        return true;
    };
}

Steps::Step ClickButton(ProgramOnX& program, XClient& x, int id) {
    return [&program, &x, id] {
        CWallpaperDlg* w = program.app.MainWindow();
        ui::Window* button = w != nullptr ? w->GetDlgItem(id) : nullptr;
        QWidget* widget = button != nullptr ? program.view.WidgetOf(*button) : nullptr;
        // Returns false, to be retried, until the list has loaded and the button's widget is shown
        // and enabled.
        if (w == nullptr || !program.app.Loader().Finished() || widget == nullptr || !widget->isVisible() || !widget->isEnabled()) return false;
        x.Click(CentreOf(widget));
        return true;
    };
}

Steps::Step UntilFocused(const QString& title) {
    return [title] {
        QWidget* window = qtviewtest::FindWindow(title);
        // Requires the window to be exposed and active, so the keys that follow go to it.
        return window != nullptr && window->isVisible() && window->windowHandle() != nullptr &&
               window->windowHandle()->isExposed() && QApplication::activeWindow() == window;
    };
}

Steps::Step UntilFocusOn(const QString& name) {
    return [name] {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && focus->isVisible() && focus->objectName() == name;
    };
}

Steps::Step UntilGone(const QString& title) {
    return [title] { return qtviewtest::FindWindow(title) == nullptr; };
}

QString ControlName(int id) { return QStringLiteral("control%1").arg(id); }

void RunSteps(ProgramOnX& program, const QString& window, std::vector<Steps::Step> script) {
    CWallpaperDlg& w = program.app.CreateMainWindow();
    qtviewtest::Watchdog watchdog(
        [&] {
            if (QWidget* open = qtviewtest::FindWindow(window)) open->close();
            w.EndDialog(ui::IDCANCEL);
        },
        20000);
    // The last step ends the dialog with OK so DoModal returns; steps must live through DoModal,
    // which is why it is built first.
    script.push_back(Do([&] { w.EndDialog(ui::IDOK); }));
    Steps steps(std::move(script));
    w.DoModal();
    program.app.DestroyMainWindow();
    // Done() names the step that never came.
    EXPECT_FALSE(watchdog.Fired()) << "stopped after step " << steps.Done();
}

}  // namespace xtest
