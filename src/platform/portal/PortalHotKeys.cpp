/*
 * Provides global hot keys through the desktop portal's GlobalShortcuts interface on the session
 * bus. PortalHotKeys keeps the registrations by id, and the first Register creates a Session,
 * which asks the portal for a session at once. Each Register asks the Session to bind on the next
 * loop pass, and the Session then pulls the whole list through its Gather callback. Every portal
 * call answers later through a Request's Response signal, which is subscribed to before the call.
 * An Activated signal carrying our session's handle goes through the Activated callback to
 * OnActivated, which posts WM_HOTKEY to the registered window.
 */
#include "platform/portal/PortalHotKeys.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QList>
#include <QTimer>
#include <QVariantMap>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <utility>

#include "platform/portal/BusSignals.h"
#include "platform/portal/PortalTrigger.h"
#include "ui/MessageLoop.h"
#include "ui/Messages.h"

namespace portal {

// One entry of BindShortcuts' list: the id and its properties (description,
// preferred_trigger), a(sa{sv}) on the bus.
struct Shortcut {
    QString id;
    QVariantMap properties;
};

// Writes the struct as (sa{sv}), so a QList<Shortcut> goes out as the a(sa{sv}) list that
// BindShortcuts takes. The field order must match the reader below.
QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// Bounds the blocking property read in Offered, so a bus whose portal never answers delays the
// caller by at most five seconds.
constexpr int kPropertyTimeoutMs = 5000;

}  // namespace
}  // namespace portal

// Needed before qDBusRegisterMetaType can take the type, and for QVariant::fromValue on the
// gathered list in Bind.
Q_DECLARE_METATYPE(portal::Shortcut)

namespace portal {
namespace {

void RegisterBusTypes() {
    // The function-local static runs the registration once per process, however many Sessions are
    // made.
    static const bool registered = [] {
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<QList<Shortcut>>();
        return true;
    }();
    (void)registered;
}

bool HasSessionBus() {
    // An unset or empty address means there is no bus to ask. This is checked before
    // QDBusConnection::sessionBus() is touched.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address != nullptr && *address != '\0';
}

}  // namespace

// The portal session and the calls on it. Each call the portal answers later through a
// Request object whose path is known beforehand (the caller's bus name and a token of ours),
// so the answer is listened for before the call goes out.
class PortalHotKeys::Session {
public:
    using Activated = std::function<void(const std::string&)>;
    using Gather = std::function<QList<Shortcut>()>;
    Session(Activated activated, Gather gather);

    // Binds the gathered shortcuts once the loop runs again, so a round of registrations is
    // bound in one call; before the session exists, as soon as it does.
    void ScheduleBind();

private:
    void Create();
    void Bind();
    QString ListenForResponse();
    void Heard(const QDBusMessage& message);
    void OnResponse(const QDBusMessage& message);
    void Call(const QString& method, const QList<QVariant>& arguments);
    void Tell(const std::string& what);

    Activated m_activated;
    // Called at bind time, so each bind sends the registrations as they stand then, not as they
    // stood when the bind was scheduled.
    Gather m_gather;
    QDBusConnection m_bus;
    // Receives every bus signal and is the context of the bind timer and the parent of the call
    // watchers, so all of them go away with the Session.
    BusSignals m_signals;
    QString m_handle;          // the session's object path, once the portal made it
    QString m_createRequest;   // while the portal makes the session
    QString m_bindRequest;     // the latest bind's answer
    // Folds several ScheduleBind calls made in one loop pass into a single Bind.
    bool m_scheduled = false;
    bool m_bindWaiting = false;  // a bind asked for before the session was there
    bool m_failed = false;  // no session: nothing more is tried
    // Set by the first Tell; every later failure stays silent.
    bool m_told = false;
    // Makes each request token unique for this Session: tavolin1, tavolin2, and so on.
    int m_tokens = 0;
};

PortalHotKeys::Session::Session(Activated activated, Gather gather)
    : m_activated(std::move(activated)),
      m_gather(std::move(gather)),
      m_bus(QDBusConnection::sessionBus()),
      m_signals([this](const QDBusMessage& message) { Heard(message); }) {
    RegisterBusTypes();
    // Activated is subscribed to before the session exists; Heard ignores activations until
    // m_handle is set, and then drops those of other sessions.
    m_bus.connect(kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("Activated"), &m_signals,
                  SLOT(Heard(QDBusMessage)));
    // The session is asked for at once. Binds scheduled before its Response arrives wait in
    // m_bindWaiting.
    Create();
}

void PortalHotKeys::Session::ScheduleBind() {
    // For example, registering ids 1 to 5 in one pass starts the timer once, and all five go out
    // in one BindShortcuts.
    if (m_scheduled) return;
    m_scheduled = true;
    // The zero-delay timer fires on the next loop pass. Because it is tied to m_signals, it is
    // dropped if the Session is destroyed first.
    QTimer::singleShot(0, &m_signals, [this] {
        m_scheduled = false;
        Bind();
    });
}

void PortalHotKeys::Session::Create() {
    const QString token = QStringLiteral("tavolin_session");
    m_createRequest = ListenForResponse();
    // The portal takes only the token, the path's last component, and builds from it the same
    // Request path that ListenForResponse has already subscribed to.
    Call(QStringLiteral("CreateSession"),
         {QVariantMap{{QStringLiteral("handle_token"), m_createRequest.section(QLatin1Char('/'), -1)},
                      {QStringLiteral("session_handle_token"), token}}});
}

void PortalHotKeys::Session::Bind() {
    // After a failed CreateSession nothing more is bound or reported.
    if (m_failed) return;
    if (m_handle.isEmpty()) {
        // OnResponse calls Bind again once the session's handle arrives.
        m_bindWaiting = true;
        return;
    }
    m_bindWaiting = false;
    // Each bind gets a fresh request path. Since m_bindRequest is overwritten, only the latest
    // bind's refusal is reported.
    m_bindRequest = ListenForResponse();
    // The arguments are the session path, the a(sa{sv}) shortcut list, an empty parent window
    // identifier, and options carrying the handle token.
    Call(QStringLiteral("BindShortcuts"),
         {QVariant::fromValue(QDBusObjectPath(m_handle)), QVariant::fromValue(m_gather()), QString(),
          QVariantMap{{QStringLiteral("handle_token"), m_bindRequest.section(QLatin1Char('/'), -1)}}});
}

// The path of the Request object the portal will make for our next call, with a fresh token.
QString PortalHotKeys::Session::ListenForResponse() {
    const QString token = QStringLiteral("tavolin%1").arg(++m_tokens);
    // The connection's unique name loses its leading colon and has its dots turned into
    // underscores: ":1.42" with token tavolin3 gives
    // /org/freedesktop/portal/desktop/request/1_42/tavolin3.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    // Subscribing before the call goes out means a quick Response cannot arrive unheard.
    m_bus.connect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), &m_signals,
                  SLOT(Heard(QDBusMessage)));
    return path;
}

void PortalHotKeys::Session::Call(const QString& method, const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kShortcutsInterface, method);
    call.setArguments(arguments);
    // The call is asynchronous, so the UI thread does not wait on the portal. The watcher sees
    // only errors of the call itself, since results come later by Response.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), &m_signals);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_signals,
                     [this, method](QDBusPendingCallWatcher* finished) {
                         // deleteLater is used because the watcher is still emitting finished.
                         finished->deleteLater();
                         if (!finished->isError()) return;
                         // Only a failed CreateSession stops the Session. After a failed bind,
                         // later binds are still tried.
                         if (method == QStringLiteral("CreateSession")) m_failed = true;
                         Tell(method.toStdString() + " failed: " + finished->error().message().toStdString());
                     });
}

void PortalHotKeys::Session::Heard(const QDBusMessage& message) {
    // Response and Activated arrive through the same slot and are told apart by member name.
    if (message.member() == QStringLiteral("Response")) {
        OnResponse(message);
        return;
    }
    const QList<QVariant> arguments = message.arguments();
    // Activated carries the session handle first and the shortcut id second. It is ignored when it
    // has fewer arguments or when no session exists yet.
    if (arguments.size() < 2 || m_handle.isEmpty()) return;
    if (arguments[0].value<QDBusObjectPath>().path() != m_handle) return;  // another session of ours
    m_activated(arguments[1].toString().toStdString());
}

void PortalHotKeys::Session::OnResponse(const QDBusMessage& message) {
    const QString path = message.path();
    // Each Request answers once, so its subscription is dropped here.
    m_bus.disconnect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), &m_signals,
                     SLOT(Heard(QDBusMessage)));
    const QList<QVariant> arguments = message.arguments();
    // Any nonzero code counts as failure below; a Response without arguments is taken as 2.
    const unsigned response = arguments.isEmpty() ? 2 : arguments[0].toUInt();
    if (path == m_createRequest) {
        m_createRequest.clear();
        QVariantMap results;
        // The results vardict arrives as a QDBusArgument and has to be unpacked into the map by
        // hand.
        if (arguments.size() > 1) arguments[1].value<QDBusArgument>() >> results;
        // Given as a string by the portal's first versions, as an object path by others.
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        m_handle = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
        // A success code with no handle counts as failure as well.
        if (response != 0 || m_handle.isEmpty()) {
            m_handle.clear();
            m_failed = true;
            Tell("the desktop portal made no session for global shortcuts");
            return;
        }
        // Binds asked for while the session was being made go out now.
        if (m_bindWaiting) Bind();
    } else if (path == m_bindRequest && response != 0) {
        Tell("the desktop did not take the hot keys");
    }
}

// Once: a desktop that refuses once refuses again at the next bind.
void PortalHotKeys::Session::Tell(const std::string& what) {
    if (m_told) return;
    m_told = true;
    std::cerr << "tavolin: " << what << "; the hot keys do nothing (tavolin --next and the other commands still "
                                        "work from the desktop's own shortcuts)\n";
}

PortalHotKeys::PortalHotKeys(ui::MessageLoop& loop, ShortcutNames names) : m_loop(loop), m_names(std::move(names)) {}

PortalHotKeys::~PortalHotKeys() = default;

bool PortalHotKeys::Offered() {
    if (!HasSessionBus()) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get.setArguments({kShortcutsInterface, QStringLiteral("version")});
    // Blocks the caller for at most kPropertyTimeoutMs. An error, a timeout or a version below 1
    // all mean not offered.
    const QDBusMessage reply = bus.call(get, QDBus::Block, kPropertyTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments()[0].value<QDBusVariant>().variant().toUInt() >= 1;
}

platform::HotKeyStatus PortalHotKeys::Register(ui::WindowHandle window, int id, unsigned modifiers,
                                               unsigned virtualKey) {
    using platform::HotKeyStatus;
    // Ids outside 1 to kShortcutCount would index past m_names, and a taken id is refused, so each
    // id holds at most one registration.
    if (id < 1 || id > kShortcutCount || m_registrations.contains(id)) return HotKeyStatus::Unavailable;
    m_registrations[id] = Registration{window, modifiers, virtualKey};
    // The Session is made lazily, so nothing is sent to the portal until a hot key is registered.
    if (!m_session) {
        m_session = std::make_unique<Session>([this](const std::string& shortcutId) { OnActivated(shortcutId); },
                                              [this] { return Shortcuts(); });
    }
    // Binding is scheduled even when virtualKey is 0, so the shortcut is still listed for the user
    // to give a key.
    m_session->ScheduleBind();
    if (virtualKey == 0) return HotKeyStatus::NoKey;
    // The status says only whether a trigger string could be built. Whether the desktop accepts it
    // comes later by Response.
    return PortalTrigger(modifiers, virtualKey).empty() ? HotKeyStatus::NoSuchKey : HotKeyStatus::Registered;
}

bool PortalHotKeys::Unregister(ui::WindowHandle window, int id) {
    auto it = m_registrations.find(id);
    // Only the window that registered an id may unregister it.
    if (it == m_registrations.end() || it->second.window != window) return false;
    // No rebind follows. A later activation of this shortcut finds no registration in OnActivated
    // and is dropped.
    m_registrations.erase(it);
    return true;
}

// Every registered hot key, the ones without a key too: the desktop lists them all, and the
// user may give any of them a key there.
QList<Shortcut> PortalHotKeys::Shortcuts() const {
    QList<Shortcut> shortcuts;
    for (const auto& [id, registration] : m_registrations) {
        // id - 1 stays in range because Register admits only ids 1 to kShortcutCount.
        const ShortcutName& name = m_names[id - 1];
        QVariantMap properties{{QStringLiteral("description"), QString::fromStdString(name.description)}};
        const std::string trigger = PortalTrigger(registration.modifiers, registration.virtualKey);
        // Without a trigger, as for virtualKey 0, the shortcut goes out with its description only.
        if (!trigger.empty()) properties.insert(QStringLiteral("preferred_trigger"), QString::fromStdString(trigger));
        shortcuts.push_back(Shortcut{QString::fromStdString(name.id), properties});
    }
    return shortcuts;
}

void PortalHotKeys::OnActivated(const std::string& shortcutId) {
    for (const auto& [id, registration] : m_registrations) {
        // The portal's shortcut id is mapped back to the hot key id through m_names, the reverse
        // of the naming in Shortcuts.
        if (m_names[id - 1].id != shortcutId) continue;
        // Posting, rather than calling, hands the hot key to the loop. wParam carries the id, and
        // lParam carries the registered modifiers and key.
        m_loop.Post(registration.window, ui::WM_HOTKEY, static_cast<ui::WPARAM>(id),
                    ui::MakeLParam(static_cast<ui::WORD>(registration.modifiers),
                                   static_cast<ui::WORD>(registration.virtualKey)));
        return;
    }
}

}  // namespace portal
