// Where windows open on a desk of several monitors (Xvfb, the xcb platform, monitors set
// through RandR): centred on the primary monitor, not on the one at the desktop's corner,
// whether the window has no owner (the main window) or an owner hidden in the tray.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "QtViewTestSupport.h"
#include "TestMonitors.h"
#include "ui/Messages.h"

namespace qtviewtest {
namespace {

constexpr ui::UINT_PTR kOpenTimer = 78;
// The monitor at the desktop's corner, and the primary one beside it, taller and wider.
const QRect kCorner(0, 0, 480, 700);
const QRect kPrimary(480, 0, 800, 1024);

// Where the X server has the window, frame and all (no window manager here).
QRect OnTheServer(const QWidget& window) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto id = static_cast<xcb_window_t>(window.winId());
    QRect placed;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    xcb_translate_coordinates_reply_t* origin = nullptr;
    if (geometry != nullptr) {
        origin = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr);
    }
    if (geometry != nullptr && origin != nullptr) {
        placed = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }
    std::free(origin);
    std::free(geometry);
    xcb_disconnect(connection);
    return placed;
}

ui::DialogTemplate Hidden(ui::DialogTemplate t) {
    t.style &= ~ui::WS_VISIBLE;
    return t;
}

class PlacementOnMonitorsTest : public QtViewTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
        if (!m_monitors.Set({{kCorner.x(), kCorner.y(), kCorner.width(), kCorner.height(), false},
                             {kPrimary.x(), kPrimary.y(), kPrimary.width(), kPrimary.height(), true}})) {
            GTEST_SKIP() << "this X server has no RandR monitors: " << m_monitors.Error();
        }
        // Qt hears of the new monitors through the X server's events.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (QGuiApplication::primaryScreen()->geometry() != kPrimary && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), kPrimary);
    }

    // Runs the dialog until it shows and tells where it stands.
    std::optional<QRect> PlaceOf(ScriptedDialog& dialog) {
        std::optional<QRect> placed;
        Watchdog watchdog([&] { dialog.EndDialog(ui::IDCANCEL); });
        User user([&] {
            QWidget* window = view.WidgetOf(dialog);
            if (window == nullptr || !window->isVisible()) return false;
            placed = OnTheServer(*window);
            dialog.EndDialog(ui::IDOK);
            return true;
        });
        dialog.DoModal();
        EXPECT_FALSE(watchdog.Fired());
        return placed;
    }

    static void ExpectCentredOnThePrimary(const QRect& placed) {
        EXPECT_TRUE(kPrimary.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                               << placed.height();
        EXPECT_LE(std::abs(placed.center().x() - kPrimary.center().x()), 1) << placed.center().x();
        EXPECT_LE(std::abs(placed.center().y() - kPrimary.center().y()), 1) << placed.center().y();
    }

    testing_support::TestMonitors m_monitors;
};

TEST_F(PlacementOnMonitorsTest, AWindowOfItsOwnOpensCentredOnThePrimaryMonitor) {
    ScriptedDialog dialog(SimpleTemplate("主画面"));
    std::optional<QRect> placed = PlaceOf(dialog);
    ASSERT_TRUE(placed.has_value()) << "the window never showed";
    ExpectCentredOnThePrimary(*placed);
}

// As the options open from the tray menu while the main window is hidden behind the icon.
TEST_F(PlacementOnMonitorsTest, AWindowWhoseOwnerIsHiddenOpensCentredOnThePrimaryMonitor) {
    ScriptedDialog owner(Hidden(SimpleTemplate("隠れた主画面")));
    std::optional<QRect> placed;
    owner.onInit = [&] { owner.SetTimer(kOpenTimer, 50); };
    owner.On(ui::WM_TIMER, [&](ui::WPARAM id, ui::LPARAM) -> std::optional<ui::LRESULT> {
        if (id != kOpenTimer) return std::nullopt;
        owner.KillTimer(kOpenTimer);
        ScriptedDialog dialog(SimpleTemplate("設定"), &owner);
        placed = PlaceOf(dialog);
        owner.EndDialog(ui::IDOK);
        return 0;
    });
    Watchdog watchdog([&] { owner.EndDialog(ui::IDCANCEL); }, 20000);
    owner.DoModal();
    EXPECT_FALSE(watchdog.Fired());
    ASSERT_TRUE(placed.has_value()) << "the window never showed";
    ExpectCentredOnThePrimary(*placed);
}

}  // namespace
}  // namespace qtviewtest
