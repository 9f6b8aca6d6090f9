#pragma once

#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMutex>
#include <QObject>
#include <QStringList>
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

// Stands in for the Plasma shell: keeps each script it is asked to evaluate, and can refuse
// them the way the shell does while the widgets are locked. Lives on a thread of its own so a
// blocking call from the test's thread is answered.
class PlasmaShellStandIn : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")
public:
    QStringList Scripts() {
        QMutexLocker lock(&m_mutex);
        return m_scripts;
    }
    void Clear() {
        QMutexLocker lock(&m_mutex);
        m_scripts.clear();
    }
    void SetLocked(bool locked) {
        QMutexLocker lock(&m_mutex);
        m_locked = locked;
    }

public Q_SLOTS:
    void evaluateScript(const QString& script) {
        QMutexLocker lock(&m_mutex);
        if (m_locked) {
            sendErrorReply(QStringLiteral("org.kde.plasmashell.error"), QStringLiteral("Widgets are locked"));
            return;
        }
        m_scripts << script;
    }

private:
    QMutex m_mutex;
    QStringList m_scripts;
    bool m_locked = false;
};
