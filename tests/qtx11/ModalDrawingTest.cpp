// Modal windows opened from a click, on a real X server: each kind (dialog, message box,
// property sheet, file dialog) is drawn, read back from the X server, and has no maximise.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "QtViewTestSupport.h"
#include "XPointer.h"
#include "ui/FileDialog.h"
#include "ui/Input.h"
#include "ui/MessageBox.h"
#include "ui/PropertySheet.h"
#include "ui/Runtime.h"

namespace qtviewtest {
namespace {

constexpr int kOpenButton = 1001;
constexpr ui::UINT_PTR kLookTimer = 77;

enum class Kind { Dialog, MessageBox, PropertySheet, FileDialog };

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Dialog: return "dialog";
        case Kind::MessageBox: return "message box";
        case Kind::PropertySheet: return "property sheet";
        case Kind::FileDialog: return "file dialog";
    }
    return "?";
}

// What the X server shows of a window and what it tells the window manager.
struct Seen {
    double blackShare = 1.0;
    int width = 0;
    bool fixedSize = false;
};

bool HasFixedSize(xcb_window_t window) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_size_hints_t hints{};
    bool known = xcb_icccm_get_wm_normal_hints_reply(connection, xcb_icccm_get_wm_normal_hints(connection, window),
                                                     &hints, nullptr) != 0;
    xcb_disconnect(connection);
    bool bounded = (hints.flags & XCB_ICCCM_SIZE_HINT_P_MIN_SIZE) && (hints.flags & XCB_ICCCM_SIZE_HINT_P_MAX_SIZE);
    return known && bounded && hints.min_width == hints.max_width && hints.min_height == hints.max_height;
}

// The window's pixels as the X server holds them.
Seen Look(QWidget* window) {
    Seen seen;
    if (window == nullptr) return seen;
    QImage image = window->screen()->grabWindow(window->winId()).toImage();
    if (image.isNull()) return seen;
    long black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 30) ++black;
        }
    }
    seen.blackShare = static_cast<double>(black) / (static_cast<double>(image.width()) * image.height());
    seen.width = image.width();
    seen.fixedSize = HasFixedSize(static_cast<xcb_window_t>(window->winId()));
    return seen;
}

ui::DialogTemplate PageTemplate() {
    ui::DialogTemplate t;
    t.id = 300;
    t.caption = "ページ";
    t.font = {"MS Shell Dlg", 8};
    t.cx = 200;
    t.cy = 100;
    t.controls = {{1030, ui::WindowKind::CheckBox, "チェック", 12, 12, 100, 10, ui::WS_TABSTOP, 0}};
    return t;
}

// Opens the kind of window from the owner's click handler; a framework timer of the owner,
// which ticks inside the modal loop, looks at it and closes it with Esc.
std::optional<Seen> OpenFromAClick(qtview::QtView& view, Kind kind) {
    ScriptedDialog owner(SimpleTemplate(
        "オーナー", {{kOpenButton, ui::WindowKind::PushButton, "開く", 10, 10, 60, 14, ui::WS_TABSTOP, 0}}));
    std::optional<Seen> seen;
    bool opened = false;
    Watchdog watchdog(
        [&] {
            if (ui::Window* open = ui::Runtime::Current().ActiveOwner(); open != nullptr && open != &owner) {
                ui::input::PressEscape(*open);
            }
            owner.EndDialog(ui::IDCANCEL);
        },
        60000);
    owner.On(ui::WM_COMMAND, [&](ui::WPARAM wParam, ui::LPARAM) -> std::optional<ui::LRESULT> {
        if (ui::LoWord(wParam) != kOpenButton) return std::nullopt;
        opened = true;
        owner.SetTimer(kLookTimer, 1500);
        switch (kind) {
            case Kind::Dialog: {
                ScriptedDialog dialog(SimpleTemplate("ダイアログ"), &owner);
                dialog.DoModal();
                break;
            }
            case Kind::MessageBox: ui::MessageBox("メッセージ", ui::MB_OK, &owner); break;
            case Kind::PropertySheet: {
                ui::PropertyPage page(PageTemplate());
                ui::PropertySheet sheet("シート", &owner);
                sheet.AddPage(page);
                sheet.DoModal();
                break;
            }
            case Kind::FileDialog: {
                ui::FileDialog files("画像|*.jpg|", &owner);
                files.m_initialDir = "/";
                files.DoModal();
                break;
            }
        }
        owner.EndDialog(ui::IDOK);
        return 0;
    });
    owner.On(ui::WM_TIMER, [&](ui::WPARAM id, ui::LPARAM) -> std::optional<ui::LRESULT> {
        if (id != kLookTimer) return std::nullopt;
        owner.KillTimer(kLookTimer);
        ui::Window* open = ui::Runtime::Current().ActiveOwner();
        if (open == nullptr || open == &owner) return 0;
        seen = Look(view.WidgetOf(*open));
        ui::input::PressEscape(*open);
        return 0;
    });
    // Clicks until the window opens: an X server may drop a click that comes before the
    // window is ready for input. The pointer comes from elsewhere each time, as a hand's would.
    int ticks = 0;
    User user(
        [&] {
            if (opened) return true;
            QWidget* window = view.WidgetOf(owner);
            QPushButton* open = FindButton(window, QStringLiteral("開く"));
            if (open == nullptr || !window->isVisible() || !window->windowHandle()->isExposed()) return false;
            if (ticks++ % 10 == 0) ClickAt(open->mapToGlobal(open->rect().center()));
            return false;
        },
        100);
    owner.DoModal();
    EXPECT_FALSE(watchdog.Fired()) << NameOf(kind);
    return seen;
}

class ModalDrawingTest : public QtViewTest {};

TEST_F(ModalDrawingTest, EveryKindOfModalWindowOpenedFromAClickIsDrawn) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "this test needs a real X server";
    for (Kind kind : {Kind::Dialog, Kind::MessageBox, Kind::PropertySheet, Kind::FileDialog}) {
        SCOPED_TRACE(NameOf(kind));
        std::optional<Seen> seen = OpenFromAClick(view, kind);
        ASSERT_TRUE(seen.has_value()) << "the window never opened";
        std::fprintf(stderr, "%s: black %.3f width %d fixed %d\n", NameOf(kind), seen->blackShare, seen->width, seen->fixedSize);
        EXPECT_GT(seen->width, 0);
        EXPECT_LT(seen->blackShare, 0.2) << "the window's area stays black: it was never drawn";
        EXPECT_TRUE(seen->fixedSize) << "a dialog frame has a fixed size, so no window manager offers to maximise it";
    }
}

}  // namespace
}  // namespace qtviewtest
