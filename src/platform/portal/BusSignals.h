#pragma once

#include <QDBusMessage>
#include <QObject>
#include <functional>

namespace portal {

// QtDBus hands bus signals only to slots named by their signature, so the portal's signals
// arrive here and go on to a function.
class BusSignals final : public QObject {
    Q_OBJECT

public:
    explicit BusSignals(std::function<void(const QDBusMessage&)> heard) : m_heard(std::move(heard)) {}

public slots:
    void Heard(const QDBusMessage& message) { m_heard(message); }

private:
    std::function<void(const QDBusMessage&)> m_heard;
};

}  // namespace portal
