// Xfce's setting against the real xfconfd on a private session bus (private-session.sh): the
// backdrops xfdesktop would have made are set up first, then read back after each call. A
// picture per monitor is matched to the monitors of a private X server (Xvfb, whose one output
// is named "screen", as xfdesktop names its backdrop).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QStringList>
#include <QVariantList>
#include <cstdlib>
#include <functional>
#include <vector>

#include "BusStandIns.h"
#include "TestMonitors.h"
#include "platform/desktops/XfceDesktop.h"

namespace {

using platform::Placement;

const QString kChannel = QStringLiteral("xfce4-desktop");
const QStringList kBackdrops = {
    QStringLiteral("/backdrop/screen0/monitorVirtual-1/workspace0"),
    QStringLiteral("/backdrop/screen0/monitorVirtual-1/workspace1"),
    QStringLiteral("/backdrop/screen0/monitorHDMI-2/workspace0"),
};
const std::string kHostile = "/home/ユーザー/写真 フォルダ/夏 #1 100% 'q\" \\.bmp";

QDBusMessage Call(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.xfce.Xfconf"), QStringLiteral("/org/xfce/Xfconf"),
                                                       QStringLiteral("org.xfce.Xfconf"), method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

void SetProperty(const QString& property, const QVariant& value) {
    QDBusMessage reply = Call(QStringLiteral("SetProperty"), {kChannel, property, QVariant::fromValue(QDBusVariant(value))});
    ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
}

QVariant GetProperty(const QString& property) {
    QDBusMessage reply = Call(QStringLiteral("GetProperty"), {kChannel, property});
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

std::vector<double> ReadColour(const QString& property) {
    std::vector<double> parts;
    const QVariant value = GetProperty(property);
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd()) {
            QDBusVariant part;
            argument >> part;
            parts.push_back(part.variant().toDouble());
        }
        argument.endArray();
    } else {
        for (const QVariant& part : value.toList()) parts.push_back(part.value<QDBusVariant>().variant().toDouble());
    }
    return parts;
}

class XfceDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run through private-session.sh";
        Call(QStringLiteral("ResetProperty"), {kChannel, QStringLiteral("/backdrop"), true});
        for (const QString& backdrop : kBackdrops) {
            SetProperty(backdrop + QStringLiteral("/last-image"), QStringLiteral("/usr/share/backgrounds/old.png"));
            SetProperty(backdrop + QStringLiteral("/image-style"), 5);
        }
        SetProperty(QStringLiteral("/backdrop/single-workspace-mode"), true);
    }
};

TEST_F(XfceDesktopTest, SetsEveryBackdropWithThePlacement) {
    desktops::XfceDesktop desktop;
    for (auto [placement, style] : {std::pair{Placement::Centered, 1}, std::pair{Placement::Tiled, 2}}) {
        base::Status status = desktop.SetWallpaper(kHostile, placement);
        ASSERT_TRUE(status.Ok()) << status.GetError().message;
        for (const QString& backdrop : kBackdrops) {
            EXPECT_EQ(GetProperty(backdrop + "/last-image").toString().toStdString(), kHostile);
            EXPECT_EQ(GetProperty(backdrop + "/image-style").toInt(), style);
        }
    }
    EXPECT_EQ(GetProperty(QStringLiteral("/backdrop/single-workspace-mode")).toBool(), true);
}

TEST_F(XfceDesktopTest, RemovalShowsPlainBlack) {
    desktops::XfceDesktop desktop;
    ASSERT_TRUE(desktop.SetWallpaper("/w/a.png", Placement::Tiled).Ok());
    base::Status status = desktop.SetWallpaper("", Placement::Tiled);
    ASSERT_TRUE(status.Ok()) << status.GetError().message;
    for (const QString& backdrop : kBackdrops) {
        EXPECT_EQ(GetProperty(backdrop + "/image-style").toInt(), 0);
        EXPECT_EQ(GetProperty(backdrop + "/color-style").toInt(), 0);
        EXPECT_EQ(ReadColour(backdrop + "/rgba1"), (std::vector<double>{0, 0, 0, 1}));
    }
}

// xfconfd announces nothing for a value that is already stored; the same name again must
// still reach xfdesktop as a change of every backdrop's image, ending on the file.
TEST_F(XfceDesktopTest, TheSameNameAgainIsAnnouncedAsAChange) {
    XfconfListener listener(kChannel);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.connect(QStringLiteral("org.xfce.Xfconf"), QStringLiteral("/org/xfce/Xfconf"),
                            QStringLiteral("org.xfce.Xfconf"), QStringLiteral("PropertyChanged"), &listener,
                            SLOT(OnChanged(QDBusMessage))));
    // Until each backdrop has announced `images`, in this order; false after a few seconds.
    const auto heardInTurn = [&](const QStringList& images) {
        QDeadlineTimer deadline(5000);
        for (;;) {
            bool all = true;
            for (const QString& backdrop : kBackdrops) {
                QStringList expected;
                for (const QString& image : images) expected << backdrop + "/last-image=" + image;
                all = all && listener.heard.filter(backdrop + "/last-image=") == expected;
            }
            if (all) return true;
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    };
    desktops::XfceDesktop desktop;
    ASSERT_TRUE(desktop.SetWallpaper("/w/conv.bmp", Placement::Tiled).Ok());
    ASSERT_TRUE(heardInTurn({"/w/conv.bmp"})) << listener.heard.join('\n').toStdString();
    listener.heard.clear();

    ASSERT_TRUE(desktop.SetWallpaper("/w/conv.bmp", Placement::Tiled).Ok());
    EXPECT_TRUE(heardInTurn({"", "/w/conv.bmp"})) << listener.heard.join('\n').toStdString();
    bus.disconnect(QStringLiteral("org.xfce.Xfconf"), QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"),
                   QStringLiteral("PropertyChanged"), &listener, SLOT(OnChanged(QDBusMessage)));
}

TEST_F(XfceDesktopTest, RefusesWithAReasonWhenThereIsNoBackdropOrTheNameIsNotUtf8) {
    desktops::XfceDesktop desktop;
    base::Status notUtf8 = desktop.SetWallpaper("/w/\xff.bmp", Placement::Tiled);
    ASSERT_FALSE(notUtf8.Ok());
    EXPECT_EQ(GetProperty(kBackdrops.first() + "/last-image").toString(), "/usr/share/backgrounds/old.png");

    Call(QStringLiteral("ResetProperty"), {kChannel, QStringLiteral("/backdrop"), true});
    base::Status none = desktop.SetWallpaper("/w/a.png", Placement::Tiled);
    ASSERT_FALSE(none.Ok());
    EXPECT_NE(none.GetError().message.find("no backdrop"), std::string::npos) << none.GetError().message;
    EXPECT_FALSE(GetProperty(kBackdrops.first() + "/last-image").isValid());
}

// Two monitors side by side: the left one is the server's output "screen", the right one, the
// primary, a monitor of its own name. Each backdrop shows the picture of the monitor it is named
// after, on every workspace; a backdrop of a monitor not connected now shows the primary's.
TEST_F(XfceDesktopTest, EachMonitorsBackdropsShowItsOwnPicture) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    testing_support::TestMonitors monitors;
    const platform::MonitorArea left{0, 0, 800, 600};
    const platform::MonitorArea right{800, 0, 800, 600};
    ASSERT_TRUE(monitors.Set({{left.x, left.y, left.width, left.height, false},
                              {right.x, right.y, right.width, right.height, true}}))
        << monitors.Error();
    const QString gone = QStringLiteral("/backdrop/screen0/monitorHDMI-9/workspace0");
    const QStringList named = {QStringLiteral("/backdrop/screen0/monitorscreen/workspace0"),
                               QStringLiteral("/backdrop/screen0/monitorscreen/workspace1"),
                               QStringLiteral("/backdrop/screen0/monitorTAVOLIN-TEST-1/workspace0"), gone};
    for (const QString& backdrop : named) SetProperty(backdrop + QStringLiteral("/last-image"), QStringLiteral("/old.png"));

    desktops::XfceDesktop desktop;
    base::Status status = desktop.SetMonitorWallpapers(
        {{"/w/conv.bmp", Placement::Centered, nullptr, right}, {kHostile, Placement::Tiled, nullptr, left}});
    ASSERT_TRUE(status.Ok()) << status.GetError().message;
    const std::vector<std::pair<QString, std::pair<std::string, int>>> expected = {
        {named[0], {kHostile, 2}},      {named[1], {kHostile, 2}}, {named[2], {"/w/conv.bmp", 1}},
        {named[3], {"/w/conv.bmp", 1}}, {kBackdrops[0], {"/w/conv.bmp", 1}},
    };
    for (const auto& [backdrop, shown] : expected) {
        EXPECT_EQ(GetProperty(backdrop + "/last-image").toString().toStdString(), shown.first) << backdrop.toStdString();
        EXPECT_EQ(GetProperty(backdrop + "/image-style").toInt(), shown.second) << backdrop.toStdString();
    }
}

// Which picture a monitor's backdrop shows: by the monitor's own name or an output's, and only
// where that monitor's area is one a picture was made for.
TEST(XfceMonitorMatch, ByNameThenByArea) {
    const platform::MonitorArea left{0, 0, 1920, 1080};
    const platform::MonitorArea right{1920, 0, 1080, 1920};
    const std::vector<x11::NamedMonitor> monitors = {{left, {"DP-1", "DP-1"}}, {right, {"big", "HDMI-2", "HDMI-3"}}};
    const std::vector<platform::MonitorWallpaper> wallpapers = {{"/a", Placement::Centered, nullptr, right},
                                                                 {"/b", Placement::Centered, nullptr, left}};
    const struct {
        const char* monitor;
        std::size_t wallpaper;
    } cases[] = {{"DP-1", 1}, {"HDMI-2", 0}, {"HDMI-3", 0}, {"big", 0}, {"VGA-1", 0}, {"", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(desktops::WallpaperOfMonitor(QString::fromUtf8(c.monitor), monitors, wallpapers), c.wallpaper) << c.monitor;
    }
    // A monitor whose area no picture was made for (the monitors changed meanwhile).
    const std::vector<x11::NamedMonitor> moved = {{{0, 0, 1280, 1024}, {"DP-1"}}};
    EXPECT_EQ(desktops::WallpaperOfMonitor(QStringLiteral("DP-1"), moved, wallpapers), 0u);
}

}  // namespace
