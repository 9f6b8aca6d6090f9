#pragma once

#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QJSEngine>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <memory>
#include <ostream>

// Test failures show Qt's strings as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// What the tests put on the private session bus in place of a desktop.

// Hears xfconf's PropertyChanged signals of one channel, as a desktop would.
class XfconfListener : public QObject {
    Q_OBJECT
public:
    explicit XfconfListener(QString channel) : m_channel(std::move(channel)) {}
    QStringList heard;  // "property=value"

public Q_SLOTS:
    void OnChanged(const QDBusMessage& message) {
        const QVariantList arguments = message.arguments();
        if (arguments.size() != 3 || arguments[0].toString() != m_channel) return;
        heard << arguments[1].toString() + "=" + arguments[2].value<QDBusVariant>().variant().toString();
    }

private:
    QString m_channel;
};

// Stands in for the Plasma shell: keeps each script it is asked to evaluate and runs it
// against two stand-in desktops that keep their settings per config group, answering what the
// script printed; it can refuse scripts the way the shell does while the widgets are locked,
// and can keep a wallpaper plugin from being chosen, as Plasma does with one it cannot load.
// Lives on a thread of its own so a blocking call from the test's thread is answered.
class PlasmaShellStandIn : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")
public:
    QStringList Scripts() {
        QMutexLocker lock(&m_mutex);
        return m_scripts;
    }
    // The scripts that changed something, leaving out those that only read.
    QStringList Changes() {
        QStringList changes;
        for (const QString& script : Scripts()) {
            if (script.contains(QStringLiteral("writeConfig"))) changes << script;
        }
        return changes;
    }
    void Clear() {
        QMutexLocker lock(&m_mutex);
        m_scripts.clear();
    }
    void SetLocked(bool locked) {
        QMutexLocker lock(&m_mutex);
        m_locked = locked;
    }
    void SetUnloadablePlugin(const QString& plugin) {
        QMutexLocker lock(&m_mutex);
        m_unloadable = plugin;
    }

public Q_SLOTS:
    QString evaluateScript(const QString& script) {
        QMutexLocker lock(&m_mutex);
        if (m_locked) {
            sendErrorReply(QStringLiteral("org.kde.plasmashell.error"), QStringLiteral("Widgets are locked"));
            return {};
        }
        m_scripts << script;
        if (!m_engine) {
            m_engine = std::make_unique<QJSEngine>();
            m_engine->evaluate(QString::fromUtf8(kShellDesktops));
        }
        m_engine->globalObject().setProperty(QStringLiteral("unloadable"), m_unloadable);
        m_engine->evaluate(QStringLiteral("printed = '';"));
        const QJSValue result = m_engine->evaluate(script);
        if (result.isError()) {
            sendErrorReply(QStringLiteral("org.kde.plasmashell.error"), result.toString());
            return {};
        }
        return m_engine->evaluate(QStringLiteral("printed")).toString();
    }

private:
    static constexpr char kShellDesktops[] = R"(
var printed = '';
var unloadable = '';
function print(text) { printed += text + '\n'; }
function ShellDesktop(screen) {
    var plugin = 'org.kde.image';
    this.screen = screen;
    Object.defineProperty(this, 'wallpaperPlugin', {
        get: function () { return plugin; },
        set: function (id) { if (id !== unloadable) plugin = id; }
    });
    this.currentConfigGroup = [];
    this.config = {};
    this.writeConfig = function (key, value) { this.config[this.currentConfigGroup.join('/') + '/' + key] = value; };
    this.readConfig = function (key, fallback) {
        var value = this.config[this.currentConfigGroup.join('/') + '/' + key];
        return value === undefined ? fallback : value;
    };
}
// Two screens side by side, and a desktop kept for a screen that is gone.
var screenGeometries = [{x: 0, y: 0, width: 1920, height: 1080}, {x: 1920, y: 0, width: 1280, height: 1024}];
function screenGeometry(screen) { return screenGeometries[screen]; }
var shellDesktops = [new ShellDesktop(0), new ShellDesktop(1), new ShellDesktop(-1)];
function desktops() { return shellDesktops; }
)";

    QMutex m_mutex;
    QStringList m_scripts;
    bool m_locked = false;
    QString m_unloadable;
    std::unique_ptr<QJSEngine> m_engine;
};
