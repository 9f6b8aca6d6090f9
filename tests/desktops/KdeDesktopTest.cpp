// KDE Plasma's setting: the script reaches a stand-in shell on a private session bus, and is
// then run by a JavaScript engine against stand-in desktops, to show that any file name
// arrives whole as the picture's URL and runs nothing.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QJSEngine>
#include <QThread>
#include <QUrl>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BusStandIns.h"
#include "TempDir.h"
#include "platform/desktops/FileUri.h"
#include "platform/desktops/KdeDesktop.h"
#include "platform/desktops/PlasmaPagePackage.h"
#include "platform/desktops/PlasmaScript.h"

namespace {

using platform::Placement;

// Two desktops that record what a script does to them. `hijacked` turns true if a name
// manages to run code of its own.
constexpr char kStandInDesktops[] = R"(
var hijacked = false;
function StandInDesktop() {
    this.wallpaperPlugin = 'org.kde.other';
    this.currentConfigGroup = [];
    this.written = [];
    this.writeConfig = function (key, value) {
        this.written.push([this.wallpaperPlugin, this.currentConfigGroup.join('/'), key, value]);
    };
}
var standIns = [new StandInDesktop(), new StandInDesktop()];
function desktops() { return standIns; }
)";

struct Outcome {
    QString plugin;
    QString image;  // the last Image written
    int fillMode = -1;
    QString colour;
    bool hijacked = true;
    QStringList writes;
};

// Runs the scripts in turn on the stand-ins; what the first desktop ends with.
Outcome RunOnStandIns(const QStringList& scripts) {
    QJSEngine engine;
    engine.evaluate(QString::fromUtf8(kStandInDesktops));
    Outcome outcome;
    for (const QString& script : scripts) {
        QJSValue result = engine.evaluate(script);
        if (result.isError()) {
            ADD_FAILURE() << "the script failed: " << result.toString().toStdString() << "\n" << script.toStdString();
            return outcome;
        }
    }
    QJSValue first = engine.evaluate(QStringLiteral("standIns[0]"));
    QJSValue second = engine.evaluate(QStringLiteral("standIns[1]"));
    outcome.plugin = first.property("wallpaperPlugin").toString();
    const int writes = first.property("written").property("length").toInt();
    for (int i = 0; i < writes; ++i) {
        QJSValue write = first.property("written").property(i);
        const QString key = write.property(2).toString();
        outcome.writes << write.property(0).toString() + "|" + write.property(1).toString() + "|" + key + "=" +
                              write.property(3).toString();
        if (key == "Image") outcome.image = write.property(3).toString();
        if (key == "FillMode") outcome.fillMode = write.property(3).toInt();
        if (key == "Color") outcome.colour = write.property(3).toString();
    }
    EXPECT_EQ(second.property("written").property("length").toInt(), writes) << "both desktops are set";
    outcome.hijacked = engine.evaluate(QStringLiteral("hijacked")).toBool();
    return outcome;
}

std::string LocalFile(const QString& url) { return QUrl(url).toLocalFile().toStdString(); }

class KdeDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run through private-session.sh";
        m_thread.start();
        m_shell = std::make_unique<PlasmaShellStandIn>();
        m_shell->moveToThread(&m_thread);
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("plasma-stand-in")));
        ASSERT_TRUE(m_bus->registerObject(QStringLiteral("/PlasmaShell"), m_shell.get(), QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_bus->registerService(QStringLiteral("org.kde.plasmashell")));
    }
    void TearDown() override {
        m_bus->unregisterService(QStringLiteral("org.kde.plasmashell"));
        m_bus->unregisterObject(QStringLiteral("/PlasmaShell"));
        m_bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("plasma-stand-in"));
        m_thread.quit();
        m_thread.wait();
    }

    QThread m_thread;
    std::unique_ptr<PlasmaShellStandIn> m_shell;
    std::unique_ptr<QDBusConnection> m_bus;
};

TEST_F(KdeDesktopTest, HostileNamesArriveWholeAndRunNothing) {
    const std::string names[] = {
        "/w/it's \"quoted\".png",
        "/w/back\\slash\\'); hijacked = true; ('.png",
        "/w/'); hijacked = true; //.png",
        "/w/\"); hijacked = true; (\".png",
        "/w/line\u2028separator\u2029para.png",
        "/w/</script><script>hijacked = true</script>.png",
        "/写真/夏 #1 100% ?.png",
        "/w/${hijacked = true}`${hijacked = true}`.png",
    };
    desktops::KdeDesktop desktop;
    for (const std::string& name : names) {
        m_shell->Clear();
        base::Status status = desktop.SetWallpaper(name, Placement::Centered);
        ASSERT_TRUE(status.Ok()) << status.GetError().message;
        const Outcome outcome = RunOnStandIns(m_shell->Changes());
        EXPECT_FALSE(outcome.hijacked) << name;
        EXPECT_EQ(outcome.plugin, "org.kde.image");
        EXPECT_EQ(LocalFile(outcome.image), name);
        EXPECT_EQ(outcome.fillMode, 6);
    }
    m_shell->Clear();
    ASSERT_TRUE(desktop.SetWallpaper("/w/a.png", Placement::Tiled).Ok());
    const Outcome tiled = RunOnStandIns(m_shell->Changes());
    EXPECT_EQ(tiled.writes, (QStringList{"org.kde.image|Wallpaper/org.kde.image/General|Image=file:///w/a.png",
                                         "org.kde.image|Wallpaper/org.kde.image/General|FillMode=3"}));
}

// Plasma keeps its picture when the same URL comes again (conv.bmp rewritten): the picture is
// emptied in a call of its own, then set.
TEST_F(KdeDesktopTest, TheSameNameAgainIsSetAfterAnEmptyPicture) {
    desktops::KdeDesktop desktop;
    ASSERT_TRUE(desktop.SetWallpaper("/w/conv.bmp", Placement::Tiled).Ok());
    m_shell->Clear();
    ASSERT_TRUE(desktop.SetWallpaper("/w/conv.bmp", Placement::Tiled).Ok());
    const QStringList scripts = m_shell->Changes();
    ASSERT_EQ(scripts.size(), 2);
    const Outcome outcome = RunOnStandIns({QString::fromStdString(desktops::PlasmaWallpaperScript("/w/a.png", Placement::Tiled)), scripts[0], scripts[1]});
    QStringList images;
    for (const QString& write : outcome.writes) {
        if (write.contains("|Image=")) images << write.section('=', 1);
    }
    EXPECT_EQ(images, (QStringList{"file:///w/a.png", "", "file:///w/conv.bmp"}));
}

// What each desktop of the stand-in shell keeps, one line each: its screen, plugin, Image and
// FillMode.
QStringList KeptByScreen() {
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                                                       QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << QStringLiteral(
        "var s = ''; var all = desktops();"
        "for (var i = 0; i < all.length; ++i) { var d = all[i];"
        "  d.currentConfigGroup = ['Wallpaper', d.wallpaperPlugin, 'General'];"
        "  s += d.screen + ' ' + d.wallpaperPlugin + ' ' + d.readConfig('Image', '') + ' ' + d.readConfig('FillMode', '') + '\\n'; }"
        "print(s);");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    return reply.arguments().value(0).toString().split('\n', Qt::SkipEmptyParts);
}

// A picture per monitor: each desktop shows its screen's, found by the screen's corner; a
// desktop on a screen no monitor names shows the primary's. The same files again (conv.bmp and
// conv-2.bmp rewritten) are emptied first, as one picture is.
TEST_F(KdeDesktopTest, EachScreenShowsItsMonitorsPicture) {
    desktops::KdeDesktop desktop;
    std::vector<platform::MonitorWallpaper> monitors = {
        {"/w/conv.bmp", Placement::Centered, nullptr, {0, 0, 1920, 1080}},
        {"/w/conv-2.bmp", Placement::Tiled, nullptr, {1920, 0, 1280, 1024}},
    };
    base::Status status = desktop.SetMonitorWallpapers(monitors);
    ASSERT_TRUE(status.Ok()) << status.GetError().message;
    EXPECT_EQ(KeptByScreen(), (QStringList{"0 org.kde.image file:///w/conv.bmp 6", "1 org.kde.image file:///w/conv-2.bmp 3",
                                           "-1 org.kde.image file:///w/conv.bmp 6"}));

    m_shell->Clear();
    ASSERT_TRUE(desktop.SetMonitorWallpapers(monitors).Ok());
    const QStringList scripts = m_shell->Changes();
    ASSERT_EQ(scripts.size(), 2);
    EXPECT_TRUE(scripts[0].contains("writeConfig('Image', '')")) << scripts[0].toStdString();

    monitors[1].area = {0, 1080, 1920, 1080};  // below the primary: no screen of the shell stands there
    monitors[1].path = "/w/other.png";
    ASSERT_TRUE(desktop.SetMonitorWallpapers(monitors).Ok());
    EXPECT_EQ(KeptByScreen(), (QStringList{"0 org.kde.image file:///w/conv.bmp 6", "1 org.kde.image file:///w/conv.bmp 6",
                                           "-1 org.kde.image file:///w/conv.bmp 6"}));
}

TEST_F(KdeDesktopTest, RemovalShowsThePlainColourPluginInBlack) {
    desktops::KdeDesktop desktop;
    ASSERT_TRUE(desktop.SetWallpaper("", Placement::Tiled).Ok());
    const Outcome outcome = RunOnStandIns(m_shell->Changes());
    EXPECT_EQ(outcome.plugin, "org.kde.color");
    EXPECT_EQ(outcome.writes, (QStringList{"org.kde.color|Wallpaper/org.kde.color/General|Color=0,0,0"}));
}

TEST_F(KdeDesktopTest, ALockedShellOrNoShellIsAReason) {
    desktops::KdeDesktop desktop;
    m_shell->SetLocked(true);
    base::Status locked = desktop.SetWallpaper("/w/a.png", Placement::Tiled);
    ASSERT_FALSE(locked.Ok());
    EXPECT_NE(locked.GetError().message.find("Widgets are locked"), std::string::npos) << locked.GetError().message;

    m_bus->unregisterService(QStringLiteral("org.kde.plasmashell"));
    base::Status absent = desktop.SetWallpaper("/w/a.png", Placement::Tiled);
    ASSERT_FALSE(absent.Ok());
    EXPECT_NE(absent.GetError().message.find("ServiceUnknown"), std::string::npos) << absent.GetError().message;
}

// A page goes to our page plugin, which is installed for the user first; the same page again
// is emptied first, so Plasma loads it anew.
TEST_F(KdeDesktopTest, PagesGoToThePagePluginInstalledForTheUser) {
    testing_support::TempDir data;
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    desktops::KdeDesktop desktop;
    EXPECT_TRUE(desktop.ShowsPages());
    const std::string page = "/w/写真 #1/wall.html";
    ASSERT_TRUE(desktop.SetWallpaper(page, Placement::Tiled).Ok());
    ASSERT_TRUE(desktop.SetWallpaper(page, Placement::Tiled).Ok());
    unsetenv("XDG_DATA_HOME");

    const Outcome outcome = RunOnStandIns(m_shell->Changes());
    EXPECT_EQ(outcome.plugin, "tavolin.page");
    QStringList pages;
    for (const QString& write : outcome.writes) {
        if (write.contains("|Page=")) pages << write.section('|', 0, 1) + " " + write.section('=', 1);
    }
    const QString url = QString::fromStdString(desktops::FileUri(page));
    EXPECT_EQ(pages, (QStringList{"tavolin.page|Wallpaper/tavolin.page/General " + url,
                                  "tavolin.page|Wallpaper/tavolin.page/General ",
                                  "tavolin.page|Wallpaper/tavolin.page/General " + url}));
    for (const desktops::PackageFile& file : desktops::PlasmaPagePackageFiles()) {
        EXPECT_EQ(data.Read(std::string("plasma/wallpapers/tavolin.page/") + file.path), file.content) << file.path;
    }
}

// What Plasma kept is read back after each change: a plugin it would not take, or a locked
// shell, is a refusal with its reason.
TEST_F(KdeDesktopTest, WhatPlasmaDidNotKeepIsAReason) {
    testing_support::TempDir data;
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    m_shell->SetUnloadablePlugin("tavolin.page");
    desktops::KdeDesktop desktop;
    base::Status page = desktop.SetWallpaper("/w/wall.html", Placement::Tiled);
    unsetenv("XDG_DATA_HOME");
    ASSERT_FALSE(page.Ok());
    EXPECT_EQ(page.GetError().message, "KDE Plasma kept the wallpaper plugin org.kde.image instead of tavolin.page");

    m_shell->SetUnloadablePlugin("");
    EXPECT_TRUE(desktop.SetWallpaper("/w/a.png", Placement::Tiled).Ok());
    EXPECT_TRUE(desktop.SetWallpaper("", Placement::Tiled).Ok());
}

// The check of what a read-back script printed, one desktop a line.
TEST(PlasmaReadBackTest, EveryDesktopMustKeepTheWallpaper) {
    const desktops::PlasmaWallpaper picture = desktops::PlasmaWallpaperFor("/w/a b.png", Placement::Centered);
    const desktops::PlasmaWallpaper page = desktops::PlasmaWallpaperFor("/w/wall.htm", Placement::Tiled);
    const desktops::PlasmaWallpaper none = desktops::PlasmaWallpaperFor("", Placement::Tiled);
    struct Case {
        const char* printed;
        const desktops::PlasmaWallpaper& wanted;
        bool kept;
    };
    const Case cases[] = {
        {"0,0\torg.kde.image\tfile:///w/a%20b.png\t6\t\n1920,0\torg.kde.image\tfile:///w/a b.png\t6\t\n", picture, true},
        {"0,0\torg.kde.image\t/w/a b.png\t6\t\n", picture, true},
        {"0,0\torg.kde.image\tfile:///w/a%20b.png\t3\t\n", picture, false},
        {"0,0\torg.kde.image\tfile:///w/a%20b.png\t6\t\n\torg.kde.image\tfile:///w/other.png\t6\t\n", picture, false},
        {"0,0\ttavolin.page\t\t\tfile:///w/wall.htm\n\n", page, true},
        {"0,0\ttavolin.page\t\t\t\n", page, false},
        {"0,0\torg.kde.image\t\t\tfile:///w/wall.htm\n", page, false},
        {"\torg.kde.color\t\t\t\n", none, true},
        {"0,0\torg.kde.image\tfile:///w/a%20b.png\t6\t\n", none, false},
        {"", picture, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktops::CheckPlasmaReadBack(c.printed, c.wanted).Ok(), c.kept) << c.printed;
    }
}

// The literal itself, read back by a JavaScript engine: every string comes back as it went in,
// written in printable ASCII only.
TEST(JavaScriptStringLiteralTest, EveryStringReadsBackAsItself) {
    const std::string texts[] = {
        "", "plain", "it's", "\"", "\\", "\\'", "'\\", "</script>", "<!--", "a\u2028b\u2029c", "\n\r\t\b\f\v",
        std::string("nul\0byte", 8), "日本語のパス", "😀 outside the basic plane", "${x}`y`", "\x7f",
    };
    QJSEngine engine;
    for (const std::string& text : texts) {
        const std::string literal = desktops::JavaScriptStringLiteral(text);
        for (unsigned char c : literal) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << literal;
        EXPECT_EQ(literal.find("</"), std::string::npos) << literal;
        QJSValue value = engine.evaluate(QString::fromStdString(literal));
        EXPECT_EQ(value.toString().toStdString(), text) << literal;
    }
    // Bytes that are not UTF-8 stand as U+FFFD; the literal stays well-formed.
    EXPECT_EQ(engine.evaluate(QString::fromStdString(desktops::JavaScriptStringLiteral("a\xff\xc0\x80z"))).toString(),
              QString::fromUtf8("a\uFFFD\uFFFD\uFFFDz"));
}

}  // namespace
