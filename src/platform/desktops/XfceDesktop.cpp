#include "platform/desktops/XfceDesktop.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace desktops {

namespace {

const QString kService = QStringLiteral("org.xfce.Xfconf");
const QString kObject = QStringLiteral("/org/xfce/Xfconf");
const QString kInterface = QStringLiteral("org.xfce.Xfconf");
const QString kChannel = QStringLiteral("xfce4-desktop");
constexpr int kNoImage = 0;
constexpr int kCentred = 1;
constexpr int kTiled = 2;
constexpr int kSolidColour = 0;

base::Error BusError(const QString& what, const QDBusError& error) {
    return base::Error{(what + QStringLiteral(": ") + error.name() + QStringLiteral(" ") + error.message())
                           .toStdString()};
}

class Xfconf {
public:
    Xfconf() : m_bus(QDBusConnection::sessionBus()) {}

    base::Result<QVariant> Get(const QString& property) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kInterface, QStringLiteral("GetProperty"));
        call << kChannel << property;
        QDBusMessage reply = m_bus.call(call);
        if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) {
            return BusError(QStringLiteral("Xfce: cannot read back ") + property, QDBusError(reply));
        }
        return reply.arguments().first().value<QDBusVariant>().variant();
    }

    base::Status Set(const QString& property, const QVariant& value) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kInterface, QStringLiteral("SetProperty"));
        call << kChannel << property << QVariant::fromValue(QDBusVariant(value));
        QDBusMessage reply = m_bus.call(call);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            return BusError(QStringLiteral("xfconf refused ") + property, QDBusError(reply));
        }
        return {};
    }

    // The backdrops of every monitor and workspace, each as its property folder, with the
    // image it shows now.
    base::Result<QVariantMap> Backdrops() {
        if (!m_bus.isConnected()) return base::Error{"Xfce: there is no session bus"};
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kObject, kInterface, QStringLiteral("GetAllProperties"));
        call << kChannel << QStringLiteral("/backdrop");
        QDBusMessage reply = m_bus.call(call);
        // A channel without /backdrop answers PropertyNotFound: no backdrop, as below.
        const bool noneAtAll = reply.errorName() == QStringLiteral("org.xfce.Xfconf.Error.PropertyNotFound");
        if (reply.type() == QDBusMessage::ErrorMessage && !noneAtAll) {
            return BusError(QStringLiteral("Xfce: cannot read xfce4-desktop"), QDBusError(reply));
        }
        QVariantMap all;
        if (!noneAtAll && !reply.arguments().isEmpty()) {
            const QVariant properties = reply.arguments().first();  // arguments() is a copy
            if (properties.canConvert<QDBusArgument>()) {
                properties.value<QDBusArgument>() >> all;
            } else {
                all = properties.toMap();
            }
        }
        static const QRegularExpression kLastImage(
            QStringLiteral("^(/backdrop/screen[0-9]+/monitor[^/]+/workspace[0-9]+)/last-image$"));
        QVariantMap backdrops;
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            QRegularExpressionMatch match = kLastImage.match(it.key());
            if (match.hasMatch()) backdrops.insert(match.captured(1), it.value());
        }
        if (backdrops.isEmpty()) {
            return base::Error{"Xfce: xfce4-desktop holds no backdrop (xfdesktop has not run in this session)"};
        }
        return backdrops;
    }

private:
    QDBusConnection m_bus;
};

// xfdesktop's colours are arrays of four doubles (red, green, blue, alpha); a QVariantList
// goes on the bus as an array of variants, which is how xfconf carries arrays.
QVariant Black() { return QVariantList{0.0, 0.0, 0.0, 1.0}; }

// Read back after the change: the backdrop's style, and its image unless it was removed.
base::Status CheckKept(Xfconf& xfconf, const QString& backdrop, const QString& image, platform::Placement placement) {
    const int style = image.isEmpty() ? kNoImage : placement == platform::Placement::Centered ? kCentred : kTiled;
    base::Result<QVariant> keptStyle = xfconf.Get(backdrop + QStringLiteral("/image-style"));
    if (!keptStyle) return keptStyle.GetError();
    if (keptStyle.Value().toInt() != style) {
        return base::Error{("Xfce kept " + backdrop + "/image-style " + keptStyle.Value().toString() + " instead of " +
                            QString::number(style)).toStdString()};
    }
    if (image.isEmpty()) return {};
    base::Result<QVariant> keptImage = xfconf.Get(backdrop + QStringLiteral("/last-image"));
    if (!keptImage) return keptImage.GetError();
    if (keptImage.Value().toString() != image) {
        return base::Error{("Xfce kept " + backdrop + "/last-image " + keptImage.Value().toString()).toStdString()};
    }
    return {};
}

}  // namespace

base::Status XfceDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    Xfconf xfconf;
    base::Result<QVariantMap> backdrops = xfconf.Backdrops();
    if (!backdrops) return backdrops.GetError();
    // Paths are bytes; xfconf carries strings. A name that is not UTF-8 cannot be handed over.
    const QString image = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    if (image.toUtf8() != QByteArray::fromStdString(path)) {
        return base::Error{"Xfce: the name " + path + " is not UTF-8 and cannot be stored in xfconf"};
    }
    for (auto it = backdrops.Value().cbegin(); it != backdrops.Value().cend(); ++it) {
        const QString& backdrop = it.key();
        base::Status status;
        if (path.empty()) {
            status = xfconf.Set(backdrop + QStringLiteral("/image-style"), kNoImage);
            if (status) status = xfconf.Set(backdrop + QStringLiteral("/color-style"), kSolidColour);
            if (status) status = xfconf.Set(backdrop + QStringLiteral("/rgba1"), Black());
        } else {
            const QString lastImage = backdrop + QStringLiteral("/last-image");
            if (it.value().toString() == image) status = xfconf.Set(lastImage, QString());
            const int style = placement == platform::Placement::Centered ? kCentred : kTiled;
            if (status) status = xfconf.Set(backdrop + QStringLiteral("/image-style"), style);
            if (status) status = xfconf.Set(lastImage, image);
        }
        if (status) status = CheckKept(xfconf, backdrop, path.empty() ? QString() : image, placement);
        if (!status) return status;
    }
    return {};
}

}  // namespace desktops
