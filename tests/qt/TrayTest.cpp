// The tray icon: shown and taken away, and the user's clicks on it reaching its owner.
#include <gtest/gtest.h>

#include <QSystemTrayIcon>
#include <utility>
#include <vector>

#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtTray.h"

#include "QtViewTestSupport.h"

namespace qtviewtest {
namespace {

constexpr ui::UINT kTrayMessage = ui::WM_USER + 100;

// A double click and the menu request reach the owner with the icon's id; a single click does
// nothing on a tray that reports double clicks, and stands for the double click on one that
// does not, until that icon has reported a real one. An icon is added once and deleted once.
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
        if (reports.size() < 4) return false;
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
                                            {2, ui::WM_LBUTTONDBLCLK},
                                            {2, ui::WM_LBUTTONDBLCLK}}));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(deletedAgain);
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace qtviewtest
