// The tray icon: shown and taken away, and the user's clicks on it reaching its owner.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>
#include <QSystemTrayIcon>
#include <utility>
#include <vector>

#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtTray.h"
#include "ui/Menu.h"
#include "ui/PopupMenu.h"

#include "QtViewTestSupport.h"

namespace qtviewtest {
namespace {

constexpr ui::UINT kTrayMessage = ui::WM_USER + 100;

// A double click and the menu request reach the owner with the icon's id; a single click does
// nothing on a tray that reports double clicks, and stands for the double click on one that
// does not, until that icon has reported a real one. An icon is added once and deleted once.
// Where the host reads the menu itself, the owner is asked for it as soon as the icon appears.
TEST_F(QtViewTest, TrayIconReportsClicksToItsOwner) {
    ScriptedDialog owner(SimpleTemplate("トレイ"));
    std::vector<std::pair<ui::WPARAM, ui::LPARAM>> reports;
    owner.On(kTrayMessage, [&](ui::WPARAM wParam, ui::LPARAM lParam) -> std::optional<ui::LRESULT> {
        reports.emplace_back(wParam, lParam);
        return 0;
    });
    qtview::QtTray xembed(qtview::QtTray::Host::XEmbed);
    qtview::QtTray notifier(qtview::QtTray::Host::StatusNotifier);
    Watchdog watchdog([&] { owner.EndDialog(-1); });

    bool added = false;
    bool addedAgain = true;
    bool shown = false;
    bool hasPicture = false;
    QString tip;
    bool deleted = false;
    bool deletedAgain = true;
    bool gone = false;
    int step = 0;
    User user([&] {
        QWidget* window = view.WidgetOf(owner);
        if (window == nullptr || !window->isVisible()) return false;
        if (step++ == 0) {
            platform::TrayIcon icon{owner.Handle(), 1, kTrayMessage, qtview::kProgramIconId, "Tavolin"};
            added = xembed.Add(icon);
            addedAgain = xembed.Add(icon);
            QSystemTrayIcon* shownIcon = xembed.IconOf(owner.Handle(), 1);
            shown = shownIcon->isVisible();
            hasPicture = !shownIcon->icon().isNull();
            tip = shownIcon->toolTip();
            emit shownIcon->activated(QSystemTrayIcon::Trigger);
            emit shownIcon->activated(QSystemTrayIcon::DoubleClick);
            emit shownIcon->activated(QSystemTrayIcon::Context);

            platform::TrayIcon other = icon;
            other.id = 2;
            notifier.Add(other);
            QSystemTrayIcon* otherIcon = notifier.IconOf(owner.Handle(), 2);
            emit otherIcon->activated(QSystemTrayIcon::Trigger);
            emit otherIcon->activated(QSystemTrayIcon::DoubleClick);
            emit otherIcon->activated(QSystemTrayIcon::Trigger);
            return false;
        }
        if (reports.size() < 5) return false;
        deleted = xembed.Delete(owner.Handle(), 1);
        deletedAgain = xembed.Delete(owner.Handle(), 1);
        gone = xembed.IconOf(owner.Handle(), 1) == nullptr;
        owner.EndDialog(ui::IDOK);
        return true;
    });
    EXPECT_EQ(owner.DoModal(), ui::IDOK);
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_TRUE(added);
    EXPECT_FALSE(addedAgain);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hasPicture);
    EXPECT_EQ(tip, QStringLiteral("Tavolin"));
    using Report = std::pair<ui::WPARAM, ui::LPARAM>;
    EXPECT_EQ(reports, (std::vector<Report>{{1, ui::WM_LBUTTONDBLCLK},
                                            {1, ui::WM_RBUTTONUP},
                                            {2, ui::WM_RBUTTONUP},
                                            {2, ui::WM_LBUTTONDBLCLK},
                                            {2, ui::WM_LBUTTONDBLCLK}}));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(deletedAgain);
    EXPECT_TRUE(gone);
}

// Where the tray's host shows the menu itself (StatusNotifierItem hosts read it over D-Bus),
// the owner's own popup menu fills the menu the host reads: when the icon appears and again
// when the host is about to show it, with the items' graying as the owner sets it then. A
// command chosen there reaches the owner as WM_COMMAND; a grayed one cannot be chosen.
TEST_F(QtViewTest, TheHostsMenuIsTheOwnersPopupMenu) {
    constexpr ui::UINT kNext = 32777;
    constexpr ui::UINT kStop = 32789;
    constexpr ui::UINT kResume = 32788;
    ScriptedDialog owner(SimpleTemplate("トレイ"));
    bool timerStopped = false;
    int menuRequests = 0;
    std::vector<ui::UINT> commands;
    owner.On(kTrayMessage, [&](ui::WPARAM, ui::LPARAM lParam) -> std::optional<ui::LRESULT> {
        if (lParam != ui::WM_RBUTTONUP) return 0;
        ++menuRequests;
        ui::Menu menu;
        menu.AppendMenu(ui::MF_STRING, kNext, "次の壁紙");
        menu.AppendMenu(ui::MF_SEPARATOR);
        menu.AppendMenu(ui::MF_STRING, kStop, "タイマー停止");
        menu.AppendMenu(ui::MF_STRING, kResume, "タイマー再開");
        menu.EnableMenuItem(timerStopped ? kStop : kResume, ui::MF_BYCOMMAND | ui::MF_GRAYED);
        ui::TrackPopupMenu(menu, ui::TPM_RIGHTBUTTON, {0, 0}, owner);
        return 0;
    });
    owner.On(ui::WM_COMMAND, [&](ui::WPARAM wParam, ui::LPARAM) -> std::optional<ui::LRESULT> {
        commands.push_back(ui::LoWord(wParam));
        if (ui::LoWord(wParam) == kStop) timerStopped = true;
        return 0;
    });
    qtview::QtTray tray(qtview::QtTray::Host::StatusNotifier);
    Watchdog watchdog([&] { owner.EndDialog(-1); });

    struct Shown {
        QStringList texts;
        std::vector<bool> enabled;
        bool popupOpen = false;
    };
    std::vector<Shown> seen;
    const QMenu* exported = nullptr;
    const auto look = [&] {
        Shown shown;
        for (const QAction* action : exported->actions()) {
            shown.texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            shown.enabled.push_back(action->isEnabled());
        }
        shown.popupOpen = QApplication::activePopupWidget() != nullptr;
        seen.push_back(shown);
    };
    const auto actionOf = [&](const QString& text) {
        for (QAction* action : exported->actions()) {
            if (action->text() == text) return action;
        }
        return static_cast<QAction*>(nullptr);
    };
    int step = 0;
    User user([&] {
        QWidget* window = view.WidgetOf(owner);
        if (window == nullptr || !window->isVisible()) return false;
        switch (step) {
            case 0:
                tray.Add(platform::TrayIcon{owner.Handle(), 1, kTrayMessage, qtview::kProgramIconId, "Tavolin"});
                exported = tray.ExportedMenuOf(owner.Handle(), 1);
                if (exported == nullptr) {
                    owner.EndDialog(ui::IDCANCEL);
                    return true;
                }
                break;
            case 1:
                look();
                actionOf(QStringLiteral("タイマー再開"))->trigger();
                actionOf(QStringLiteral("タイマー停止"))->trigger();
                break;
            case 2:
                // The host is about to show the menu again, and asks twice, as some do.
                emit const_cast<QMenu*>(exported)->aboutToShow();
                emit const_cast<QMenu*>(exported)->aboutToShow();
                break;
            case 3:
                look();
                actionOf(QStringLiteral("タイマー停止"))->trigger();
                actionOf(QStringLiteral("次の壁紙"))->trigger();
                break;
            default:
                owner.EndDialog(ui::IDOK);
                return true;
        }
        ++step;
        return false;
    });
    EXPECT_EQ(owner.DoModal(), ui::IDOK);
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(menuRequests, 2);
    const QStringList texts{QStringLiteral("次の壁紙"), QStringLiteral("-"), QStringLiteral("タイマー停止"),
                            QStringLiteral("タイマー再開")};
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].texts, texts);
    EXPECT_EQ(seen[0].enabled, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(seen[1].texts, texts);
    EXPECT_EQ(seen[1].enabled, (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(seen[0].popupOpen || seen[1].popupOpen) << "a menu of our own opened as well";
    EXPECT_EQ(commands, (std::vector<ui::UINT>{kStop, kNext}));
}

// A tray that shows its own menu on the menu request (XEmbed) is given none to read.
TEST_F(QtViewTest, AnXEmbedTrayIsGivenNoMenu) {
    ScriptedDialog owner(SimpleTemplate("トレイ"));
    qtview::QtTray tray(qtview::QtTray::Host::XEmbed);
    bool exported = true;
    Watchdog watchdog([&] { owner.EndDialog(-1); });
    User user([&] {
        QWidget* window = view.WidgetOf(owner);
        if (window == nullptr || !window->isVisible()) return false;
        tray.Add(platform::TrayIcon{owner.Handle(), 1, kTrayMessage, qtview::kProgramIconId, "Tavolin"});
        exported = tray.ExportedMenuOf(owner.Handle(), 1) != nullptr || tray.IconOf(owner.Handle(), 1)->contextMenu();
        owner.EndDialog(ui::IDOK);
        return true;
    });
    EXPECT_EQ(owner.DoModal(), ui::IDOK);
    EXPECT_FALSE(exported);
}


// A StatusNotifierItem host is followed through its watcher's name on the session bus: the
// owner hears when a watcher comes (a panel starts) and when it goes. Needs a session bus
// without a watcher (the test runs under dbus-run-session); skipped elsewhere.
TEST_F(QtViewTest, AStatusNotifierWatcherThatComesAndGoesIsHeardOf) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) GTEST_SKIP() << "no session bus";
    constexpr ui::UINT kAvailabilityMessage = ui::WM_USER + 101;
    const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
    if (bus.interface()->isServiceRegistered(watcherName).value()) GTEST_SKIP() << "a watcher runs on this bus already";

    ScriptedDialog owner(SimpleTemplate("トレイ"));
    std::vector<ui::WPARAM> heard;
    owner.On(kAvailabilityMessage, [&](ui::WPARAM wParam, ui::LPARAM) -> std::optional<ui::LRESULT> {
        heard.push_back(wParam);
        return 0;
    });
    qtview::QtTray tray(qtview::QtTray::Host::StatusNotifier);
    QDBusConnection panel = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-in panel"));
    Watchdog watchdog([&] { owner.EndDialog(-1); });

    bool availableBefore = true;
    bool availableWhileRunning = false;
    int step = 0;
    User user([&] {
        switch (step) {
            case 0:
                if (view.WidgetOf(owner) == nullptr) return false;
                tray.WatchAvailability(owner.Handle(), kAvailabilityMessage);
                availableBefore = tray.IsAvailable();
                panel.registerService(watcherName);
                ++step;
                return false;
            case 1:
                if (heard.empty()) return false;
                availableWhileRunning = tray.IsAvailable();
                panel.unregisterService(watcherName);
                ++step;
                return false;
            default:
                if (heard.size() < 2) return false;
                owner.EndDialog(ui::IDOK);
                return true;
        }
    });
    EXPECT_EQ(owner.DoModal(), ui::IDOK);
    EXPECT_FALSE(watchdog.Fired()) << "step " << step;
    QDBusConnection::disconnectFromBus(QStringLiteral("stand-in panel"));
    EXPECT_FALSE(availableBefore);
    EXPECT_TRUE(availableWhileRunning);
    EXPECT_EQ(heard, (std::vector<ui::WPARAM>{1, 0}));
}

}  // namespace
}  // namespace qtviewtest
