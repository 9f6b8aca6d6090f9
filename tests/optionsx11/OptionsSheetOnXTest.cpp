// The options sheet of the real program on a real X server: opened by a click on button 1008
// that the server delivers, drawn (its pixels read back from the server), pages switched with
// Ctrl+Tab, a hot key typed into its control, OK with Enter, and the new hot key then pressed
// on the desktop. Only the keyboard, the pointer and the screen are real X; the desktop, the
// tray and the folder watch are the test's own.
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <cstdlib>
#include <set>
#include <string>

#include "QtViewTestSupport.h"
#include "TempDir.h"
#include "TestImages.h"
#include "app/CWallpaperApp.h"
#include "base/IniFile.h"
#include "mainwnd/CWallpaperDlg.h"
#include "platform/headless/HeadlessCursor.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/headless/HeadlessTray.h"
#include "platform/headless/RecordingDesktop.h"
#include "platform/headless/ScriptedDirectoryWatch.h"
#include "platform/qt/QtView.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/x11/keys/X11HotKeys.h"
#include "res/Resources.h"
#include "ui/Runtime.h"

namespace {

using qtviewtest::FindWindow;

constexpr xcb_keysym_t kControlL = 0xffe3;
constexpr xcb_keysym_t kShiftL = 0xffe1;
constexpr xcb_keysym_t kTab = 0xff09;
constexpr xcb_keysym_t kReturn = 0xff0d;
constexpr xcb_keysym_t kF2 = 0xffbf;

// A client of the server of its own: it moves the pointer, clicks and types through XTEST and
// reads windows' pixels back.
class XClient {
public:
    XClient() : m_connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_connection)) return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_connection);
    }
    ~XClient() {
        if (m_symbols != nullptr) xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    bool IsOpen() const { return m_symbols != nullptr; }

    void Click(QPoint global) {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            static_cast<int16_t>(global.x()), static_cast<int16_t>(global.y()), 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
        Sync();
    }
    void Chord(std::initializer_list<xcb_keysym_t> modifiers, xcb_keysym_t key) {
        for (xcb_keysym_t modifier : modifiers) Fake(XCB_KEY_PRESS, modifier);
        Fake(XCB_KEY_PRESS, key);
        Fake(XCB_KEY_RELEASE, key);
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) Fake(XCB_KEY_RELEASE, *it);
        Sync();
    }

    // The share of the window's pixels that are not black, and how many colours it shows, as
    // the server holds them.
    struct Drawn {
        double nonBlack = 0;
        std::size_t colours = 0;
    };
    Drawn Pixels(xcb_window_t window, int width, int height) {
        Drawn drawn;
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
            if (colours.size() < 64) colours.insert(pixel);
        }
        std::free(image);
        drawn.nonBlack = count > 0 ? static_cast<double>(lit) / count : 0;
        drawn.colours = colours.size();
        return drawn;
    }

private:
    void Fake(uint8_t type, xcb_keysym_t keysym) {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t code = codes != nullptr ? codes[0] : 0;
        std::free(codes);
        xcb_test_fake_input(m_connection, type, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    }
    void Sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_key_symbols_t* m_symbols = nullptr;
};

QPoint CentreOf(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

// The hot key control of the visible page that stands highest: hot key 1.
QLineEdit* FirstVisibleField(QWidget* sheet) {
    QLineEdit* first = nullptr;
    for (QLineEdit* field : sheet->findChildren<QLineEdit*>()) {
        if (!field->isVisible()) continue;
        if (first == nullptr || field->mapToGlobal(QPoint()).y() < first->mapToGlobal(QPoint()).y()) first = field;
    }
    return first;
}

TEST(OptionsSheetOnX, DrawnDrivenByTheServerAndItsHotKeysWorkAfterOk) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0' || QGuiApplication::platformName() != QStringLiteral("xcb")) {
        GTEST_SKIP() << "needs an X server and Qt's xcb platform";
    }
    testing_support::TempDir dir;
    const std::string first = dir.File("walls/a.png");
    const std::string second = dir.File("walls/b.png");
    dir.Write("walls/.keep", "");
    ASSERT_TRUE(testing_support::MakeImage(first, 64, 48));
    ASSERT_TRUE(testing_support::MakeImage(second, 64, 48));
    dir.Write("walllist.txt", first + "\r\n" + second + "\r\n");
    dir.Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + dir.File("walls") +
                                 "\r\nSUBFOLDER=1\r\ninterval=0\r\nwallNum=0\r\n[OPTION]\r\nWatchDir=0\r\n");

    ui::SteadyClock clock;
    qtview::QtView view;
    ui::Runtime runtime(clock, view);
    headless::HeadlessScreen screen;
    headless::RecordingDesktop desktop;
    streamimage::StreamingImageLibrary images;
    headless::ScriptedDirectoryWatchFactory watches;
    x11::X11HotKeys hotKeys(runtime.Loop());
    headless::HeadlessTray tray;
    headless::HeadlessCursor cursor;
    platform::Services services{screen, desktop, images, watches, hotKeys, tray, cursor};
    ASSERT_TRUE(hotKeys.HasDisplay());
    XClient x;
    ASSERT_TRUE(x.IsOpen());

    CWallpaperApp app(services, dir.Path());
    CWallpaperDlg& w = app.CreateMainWindow();
    qtviewtest::Watchdog watchdog(
        [&] {
            if (QWidget* sheet = FindWindow(QStringLiteral("詳細設定"))) sheet->close();
            w.EndDialog(ui::IDCANCEL);
        },
        30000);

    enum class Stage { Start, WaitSheet, WaitDrawn, ToHotKeyPage, ClickField, TypeKey, WaitClosed, PressOnDesktop, Done };
    Stage stage = Stage::Start;
    XClient::Drawn drawn;
    int polls = 0;
    bool reachedHotKeyPage = false;
    QString fieldText;
    qtviewtest::User user(
        [&] {
            QWidget* sheet = FindWindow(QStringLiteral("詳細設定"));
            switch (stage) {
                case Stage::Start: {
                    QWidget* button = w.GetDlgItem(res::IDC_OPTIONS) ? view.WidgetOf(*w.GetDlgItem(res::IDC_OPTIONS)) : nullptr;
                    if (!app.Loader().Finished() || button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
                    x.Click(CentreOf(button));
                    stage = Stage::WaitSheet;
                    return false;
                }
                case Stage::WaitSheet:
                    if (sheet != nullptr) stage = Stage::WaitDrawn;
                    return false;
                case Stage::WaitDrawn:
                    if (sheet == nullptr) return false;
                    drawn = x.Pixels(static_cast<xcb_window_t>(sheet->winId()), sheet->width(), sheet->height());
                    // Drawn, or given two seconds to be.
                    if ((drawn.nonBlack < 0.5 || drawn.colours < 3) && ++polls < 100) return false;
                    // The sheet takes the keyboard once clicked on (its empty lower left corner).
                    x.Click(sheet->mapToGlobal(QPoint(4, sheet->height() - 4)));
                    for (int i = 0; i < 3; ++i) x.Chord({kControlL}, kTab);
                    stage = Stage::ToHotKeyPage;
                    polls = 0;
                    return false;
                case Stage::ToHotKeyPage: {
                    QTabBar* tabs = sheet != nullptr ? sheet->findChild<QTabBar*>() : nullptr;
                    if (tabs == nullptr || (tabs->currentIndex() != 3 && ++polls < 100)) return false;
                    reachedHotKeyPage = tabs->currentIndex() == 3;
                    if (!reachedHotKeyPage) tabs->setCurrentIndex(3);  // go on with the rest all the same
                    stage = Stage::ClickField;
                    return false;
                }
                case Stage::ClickField: {
                    QLineEdit* field = sheet != nullptr ? FirstVisibleField(sheet) : nullptr;
                    if (field == nullptr) return false;
                    x.Click(CentreOf(field));
                    x.Chord({kControlL, kShiftL}, kF2);
                    stage = Stage::TypeKey;
                    polls = 0;
                    return false;
                }
                case Stage::TypeKey: {
                    QLineEdit* field = sheet != nullptr ? FirstVisibleField(sheet) : nullptr;
                    fieldText = field != nullptr ? field->text() : QString();
                    if (fieldText != QStringLiteral("Ctrl + Shift + F2") && ++polls < 100) return false;
                    x.Chord({}, kReturn);
                    stage = Stage::WaitClosed;
                    return false;
                }
                case Stage::WaitClosed:
                    if (sheet != nullptr) return false;
                    x.Chord({kControlL, kShiftL}, kF2);
                    stage = Stage::PressOnDesktop;
                    return false;
                case Stage::PressOnDesktop:
                    if (app.List().Current() != 1) return false;
                    stage = Stage::Done;
                    w.EndDialog(ui::IDOK);
                    return true;
                case Stage::Done: return true;
            }
            return true;
        },
        20);
    w.DoModal();
    const int current = app.List().Current();
    app.DestroyMainWindow();

    EXPECT_FALSE(watchdog.Fired()) << "stopped at stage " << static_cast<int>(stage);
    EXPECT_GE(drawn.nonBlack, 0.5) << "the sheet stayed black on the X server";
    EXPECT_GE(drawn.colours, 3u) << "the sheet shows no controls";
    EXPECT_TRUE(reachedHotKeyPage) << "Ctrl+Tab did not move through the pages";
    EXPECT_EQ(fieldText, QStringLiteral("Ctrl + Shift + F2"));
    base::IniFile ini(dir.File("Tavolin.ini"));
    EXPECT_EQ(ini.GetInt("OPTION", "HotKey1 Mod", -1), 6);
    EXPECT_EQ(ini.GetInt("OPTION", "HotKey1 ID ", -1), 0x71);
    EXPECT_EQ(current, 1) << "the hot key pressed on the desktop after OK moved to the next wallpaper";
}

}  // namespace
