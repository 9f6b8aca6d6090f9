/*
 * Sets the Xfce desktop background through xfconf, channel xfce4-desktop, over the session D-Bus.
 * Backdrops lists every backdrop folder (screen, monitor, workspace) that has a last-image
 * property, with the image it shows. For each folder, WallpaperOfMonitor picks the requested
 * wallpaper by matching the folder's monitor name against the X server's monitors and their areas.
 * SetBackdrop then writes the style and image, and CheckKept reads them back. The first failure
 * stops the walk, and backdrops already changed stay changed.
 */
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
#include <algorithm>

#include "platform/x11/X11Connection.h"

namespace desktops {

namespace {

const QString kService = QStringLiteral("org.xfce.Xfconf");
const QString kObject = QStringLiteral("/org/xfce/Xfconf");
const QString kInterface = QStringLiteral("org.xfce.Xfconf");
const QString kChannel = QStringLiteral("xfce4-desktop");
// The image-style values written here and expected on reading back, and the color-style value used
// for plain black.
constexpr int kNoImage = 0;
constexpr int kCentred = 1;
constexpr int kTiled = 2;
constexpr int kSolidColour = 0;

// The message holds both the D-Bus error name and its text.
base::Error BusError(const QString& what, const QDBusError& error) {
    return base::Error{(what + QStringLiteral(": ") + error.name() + QStringLiteral(" ") + error.message())
                           .toStdString()};
}

class Xfconf {
public:
    // The session bus is taken once per Xfconf; each call below blocks until xfconf answers.
    Xfconf() : m_bus(QDBusConnection::sessionBus()) {}

    base::Result<QVariant> Get(const QString& property) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kInterface, QStringLiteral("GetProperty"));
        call << kChannel << property;
        QDBusMessage reply = m_bus.call(call);
        // An empty reply also fails, since the value is taken from the first argument.
        if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) {
            return BusError(QStringLiteral("Xfce: cannot read back ") + property, QDBusError(reply));
        }
        // xfconf wraps the value in a D-Bus variant, which is unwrapped here.
        return reply.arguments().first().value<QDBusVariant>().variant();
    }

    base::Status Set(const QString& property, const QVariant& value) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kInterface, QStringLiteral("SetProperty"));
        // Wrapping in QDBusVariant sends the value as a variant, whatever its type.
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
            // A dictionary from the bus arrives as a QDBusArgument and is demarshalled; any other
            // form is converted directly.
            if (properties.canConvert<QDBusArgument>()) {
                properties.value<QDBusArgument>() >> all;
            } else {
                all = properties.toMap();
            }
        }
        // "/backdrop/screen0/monitorHDMI-1/workspace0/last-image" yields the folder without
        // "/last-image"; folders lacking last-image are never set.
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
    // No image gives kNoImage, otherwise the placement chooses centred or tiled.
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
    // The name must read back exactly as it was written.
    if (keptImage.Value().toString() != image) {
        return base::Error{("Xfce kept " + backdrop + "/last-image " + keptImage.Value().toString()).toStdString()};
    }
    return {};
}

// Paths are bytes; xfconf carries strings. A name that is not UTF-8 cannot be handed over.
base::Result<QString> ImageName(const std::string& path) {
    // fromUtf8 replaces invalid bytes, so re-encoding differs for any name that is not UTF-8, such
    // as one holding a lone 0xE9 byte.
    const QString image = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    if (image.toUtf8() != QByteArray::fromStdString(path)) {
        return base::Error{"Xfce: the name " + path + " is not UTF-8 and cannot be stored in xfconf"};
    }
    return image;
}

// Sets one backdrop, which shows `shownNow`, to the image (none: plain black), and reads it back.
base::Status SetBackdrop(Xfconf& xfconf, const QString& backdrop, const QVariant& shownNow, const QString& image,
                         platform::Placement placement) {
    // Starts as success, so each later step runs only while all earlier ones succeeded.
    base::Status status;
    if (image.isEmpty()) {
        status = xfconf.Set(backdrop + QStringLiteral("/image-style"), kNoImage);
        if (status) status = xfconf.Set(backdrop + QStringLiteral("/color-style"), kSolidColour);
        // Removing the image sets a solid colour style with black as its first colour.
        if (status) status = xfconf.Set(backdrop + QStringLiteral("/rgba1"), Black());
    } else {
        const QString lastImage = backdrop + QStringLiteral("/last-image");
        // When the backdrop already shows this name, last-image is cleared first, so the write
        // below stores a value that differs from the one before it.
        if (shownNow.toString() == image) status = xfconf.Set(lastImage, QString());
        const int style = placement == platform::Placement::Centered ? kCentred : kTiled;
        if (status) status = xfconf.Set(backdrop + QStringLiteral("/image-style"), style);
        if (status) status = xfconf.Set(lastImage, image);
    }
    // Reads back only after every write succeeded.
    if (status) status = CheckKept(xfconf, backdrop, image, placement);
    return status;
}

// The monitor name in a backdrop's property folder (/backdrop/screen0/monitorNAME/workspace0).
QString MonitorOfBackdrop(const QString& backdrop) {
    // Takes what lies between "/monitor" and "/workspace": ".../monitorDP-1/workspace0" gives
    // "DP-1"; no match gives an empty name.
    static const QRegularExpression kMonitor(QStringLiteral("/monitor([^/]+)/workspace[0-9]+$"));
    return kMonitor.match(backdrop).captured(1);
}

// Any failure to open the X connection gives an empty list, and then every backdrop takes
// wallpaper 0.
std::vector<x11::NamedMonitor> MonitorsOfTheXServer() {
    base::Result<std::unique_ptr<x11::X11Connection>> opened = x11::X11Connection::Open();
    if (!opened) return {};
    return x11::ListNamedMonitors(opened.Value()->Get(), opened.Value()->Screen()->root);
}

}  // namespace

// For each monitor listing the name, returns the first wallpaper whose area equals that monitor's
// area. Falls back to index 0 when no monitor has the name or no area matches, which includes an
// empty name.
std::size_t WallpaperOfMonitor(const QString& monitorName, const std::vector<x11::NamedMonitor>& monitors,
                               const std::vector<platform::MonitorWallpaper>& wallpapers) {
    const std::string name = monitorName.toStdString();
    for (const x11::NamedMonitor& monitor : monitors) {
        if (std::find(monitor.names.begin(), monitor.names.end(), name) == monitor.names.end()) continue;
        for (std::size_t k = 0; k < wallpapers.size(); ++k) {
            if (wallpapers[k].area == monitor.area) return k;
        }
    }
    return 0;
}

base::Status XfceDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    // One wallpaper with an empty area; it reaches every backdrop as index 0, and an empty path
    // removes the image.
    return SetMonitorWallpapers({platform::MonitorWallpaper{path, placement, nullptr, {}}});
}

base::Status XfceDesktop::SetMonitorWallpapers(const std::vector<platform::MonitorWallpaper>& wallpapers) {
    // An empty list removes the wallpaper everywhere; SetWallpaper passes back a one-element list,
    // so this does not loop.
    if (wallpapers.empty()) return SetWallpaper("", platform::Placement::Centered);
    std::vector<QString> images;
    for (const platform::MonitorWallpaper& wallpaper : wallpapers) {
        // Every name is checked before xfconf is asked anything, so a name that is not UTF-8
        // changes nothing.
        base::Result<QString> image = ImageName(wallpaper.path);
        if (!image) return image.GetError();
        images.push_back(image.Value());
    }
    Xfconf xfconf;
    base::Result<QVariantMap> backdrops = xfconf.Backdrops();
    if (!backdrops) return backdrops.GetError();
    // With a single wallpaper every index is 0 anyway, so the X server is asked only when there
    // are several.
    const std::vector<x11::NamedMonitor> monitors = wallpapers.size() > 1 ? MonitorsOfTheXServer() : std::vector<x11::NamedMonitor>();
    for (auto it = backdrops.Value().cbegin(); it != backdrops.Value().cend(); ++it) {
        // Every workspace folder of a monitor gets that monitor's wallpaper.
        const std::size_t k = WallpaperOfMonitor(MonitorOfBackdrop(it.key()), monitors, wallpapers);
        base::Status status = SetBackdrop(xfconf, it.key(), it.value(), images[k], wallpapers[k].placement);
        // Stops at the first refusal; backdrops already set keep their new values.
        if (!status) return status;
    }
    return {};
}

}  // namespace desktops
