// The program's hot keys as the desktop portal's global shortcuts: the real xdg-desktop-portal on
// a private bus with a desktop of the test's own behind it (run-portal.sh), the program with the
// Qt view on a real X server. The five hot keys are bound in one call with the stored keys as
// preferred triggers; the desktop firing "next" moves the list; a key changed on the options'
// hot key page (typed through the X server, OK with Enter) is bound again with its new trigger.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTabBar>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ProgramOnX.h"
#include "QtViewTestSupport.h"
#include "platform/portal/PortalHotKeys.h"
#include "res/Resources.h"
#include "res/Texts.h"

namespace {

using namespace xtest;

// One BindShortcuts as the test's desktop got it: "id=trigger" for each shortcut in order, the
// trigger empty when none was preferred, and the descriptions.
struct Bind {
    std::vector<std::string> triggers;
    std::vector<std::string> descriptions;
};

std::vector<Bind> BindsSoFar() {
    std::vector<Bind> binds;
    QFile log(QString::fromLocal8Bit(std::getenv("TAVOLIN_SHORTCUTS_LOG")));
    if (!log.open(QIODevice::ReadOnly)) return binds;
    for (const QByteArray& line : log.readAll().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        Bind bind;
        for (const QJsonValue shortcut : QJsonDocument::fromJson(line).object().value("shortcuts").toArray()) {
            const QJsonObject entry = shortcut.toObject();
            bind.triggers.push_back(entry.value("id").toString().toStdString() + "=" +
                                    entry.value("trigger").toString().toStdString());
            bind.descriptions.push_back(entry.value("description").toString().toStdString());
        }
        binds.push_back(bind);
    }
    return binds;
}

// The test's desktop fires the shortcut, as the user's key press would.
bool Press(const QString& shortcutId) {
    QDBusMessage press = QDBusMessage::createMethodCall(
        QStringLiteral("org.tavolin.TestShortcuts"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.tavolin.TestShortcuts"), QStringLiteral("Press"));
    press.setArguments({shortcutId});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(press);
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

std::unique_ptr<platform::HotKeys> ThroughThePortal(ui::MessageLoop& loop) {
    const char* const ids[] = {"next", "previous", "toggle-timer", "remove", "remove-stop-timer"};
    portal::ShortcutNames names;
    for (int i = 0; i < portal::kShortcutCount; ++i) names[i] = {ids[i], res::text::kHotKeyActions[i]};
    return std::make_unique<portal::PortalHotKeys>(loop, names);
}

TEST(HotKeysThroughThePortal, BoundWithTheStoredKeysFiredByTheDesktopAndBoundAgainAfterOk) {
    if (!OnXServer()) GTEST_SKIP() << "needs an X server and Qt's xcb platform";
    if (std::getenv("TAVOLIN_SHORTCUTS_LOG") == nullptr) GTEST_SKIP() << "needs the portal of run-portal.sh";
    ASSERT_TRUE(portal::PortalHotKeys::Offered());
    // Ctrl+Alt+N, Ctrl+Alt+Page Up, Shift+F11, Alt+Delete, and none for the fifth.
    ProgramOnX program(
        "interval=0\r\nwallNum=0\r\n[OPTION]\r\nWatchDir=0\r\nHotKey1 Mod=3\r\nHotKey1 ID =78\r\n"
        "HotKey2 Mod=3\r\nHotKey2 ID =33\r\nHotKey3 Mod=4\r\nHotKey3 ID =122\r\nHotKey4 Mod=1\r\nHotKey4 ID =46\r\n"
        "HotKey5 Mod=0\r\nHotKey5 ID =0\r\n",
        ThroughThePortal);
    XClient x;
    ASSERT_TRUE(x.IsOpen());
    const QString sheetTitle = QString::fromUtf8(res::text::kOptionsCaption);
    bool pressed = false;
    QString fieldText;

    RunSteps(program, sheetTitle,
             {[] { return BindsSoFar().size() == 1; },
              Do([&] { pressed = Press(QStringLiteral("next")); }),
              [&] { return program.app.List().Current() == 1; },
              ClickButton(program, x, res::IDC_OPTIONS),
              UntilFocused(sheetTitle),
              Do([&] {
                  for (int i = 0; i < 3; ++i) x.Chord({kControlL}, kTab);
              }),
              [&] {
                  QWidget* sheet = qtviewtest::FindWindow(sheetTitle);
                  QTabBar* tabs = sheet != nullptr ? sheet->findChild<QTabBar*>() : nullptr;
                  return tabs != nullptr && tabs->currentIndex() == 3;
              },
              [&] {
                  QWidget* sheet = qtviewtest::FindWindow(sheetTitle);
                  QLineEdit* field = sheet != nullptr ? FirstHotKeyField(sheet) : nullptr;
                  if (field == nullptr) return false;
                  x.Click(CentreOf(field));
                  x.Chord({kControlL, kShiftL}, kF2);
                  return true;
              },
              [&] {
                  QLineEdit* field = FirstHotKeyField(qtviewtest::FindWindow(sheetTitle));
                  fieldText = field->text();
                  return fieldText == QStringLiteral("Ctrl + Shift + F2");
              },
              Do([&] { x.Chord({}, kReturn); }),
              UntilGone(sheetTitle),
              [] { return BindsSoFar().size() == 2; }});

    EXPECT_TRUE(pressed) << "the desktop had no session to fire the shortcut in";
    const std::vector<Bind> binds = BindsSoFar();
    ASSERT_EQ(binds.size(), 2u) << "field showed " << fieldText.toStdString();
    EXPECT_EQ(binds[0].triggers, (std::vector<std::string>{"next=CTRL+ALT+N", "previous=CTRL+ALT+Prior",
                                                           "toggle-timer=SHIFT+F11", "remove=ALT+Delete",
                                                           "remove-stop-timer="}));
    EXPECT_EQ(binds[0].descriptions, (std::vector<std::string>{"次の壁紙", "前の壁紙", "タイマー停止", "壁紙はがす",
                                                               "壁紙はがす＋タイマー停止"}));
    EXPECT_EQ(binds[1].triggers, (std::vector<std::string>{"next=CTRL+SHIFT+F2", "previous=CTRL+ALT+Prior",
                                                           "toggle-timer=SHIFT+F11", "remove=ALT+Delete",
                                                           "remove-stop-timer="}));
}

}  // namespace
