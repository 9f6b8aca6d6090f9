// Tavolin's start: the real backends around the program, then the main window until it ends.

#include <QApplication>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/CWallpaperApp.h"
#include "base/FileSystem.h"
#include "platform/desktops/ReportedDesktop.h"
#include "platform/desktops/SessionDesktop.h"
#include "platform/linux/InotifyWatch.h"
#include "platform/page/PageDesktop.h"
#include "platform/page/PageProgram.h"
#include "platform/portal/PortalHotKeys.h"
#include "platform/portal/WithoutPortal.h"
#include "platform/qt/FontsReadAhead.h"
#include "platform/qt/QtCursor.h"
#include "platform/qt/QtPlatformChoice.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtTray.h"
#include "platform/qt/QtView.h"
#include "platform/session/CommandLine.h"
#include "platform/session/InstanceChannel.h"
#include "platform/session/RequestRelay.h"
#include "platform/session/RequestWords.h"
#include "platform/session/ShellCommandHotKeys.h"
#include "platform/session/SignalWatch.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/keys/X11HotKeys.h"
#include "res/Texts.h"
#include "settings/FileLocations.h"
#include "ui/Clock.h"
#include "ui/Runtime.h"

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// What decides where the program keeps its files, as this run finds it.
settings::LocationFacts GatherLocationFacts() {
    settings::LocationFacts facts;
    facts.executable = base::ExecutablePath();
    facts.executableFolder = base::ExecutableDirectory();
    facts.executableFolderWritable = base::IsWritableFolder(facts.executableFolder);
    facts.settingsBesideExecutable =
        base::PathExists(base::JoinPath(facts.executableFolder, res::text::kSettingsFile));
    facts.installedTree = page::RunsFromInstalledTree(facts.executableFolder);
    facts.home = base::HomeFolder();
    facts.configHome = Environment("XDG_CONFIG_HOME");
    facts.cacheHome = Environment("XDG_CACHE_HOME");
    return facts;
}

// One program runs on one settings file: the first start listens for later ones, which hand
// it their request ("show") and end. Where no channel can be made the program runs without
// one, as it did before there was any.
struct InstanceClaim {
    std::unique_ptr<session::InstanceChannel> channel;
    bool handedOver = false;
    bool failed = false;
};

// The key is the settings file's path with every link resolved, so two ways of reaching one
// folder are one program.
std::string InstanceKey(const std::string& settingsFile) {
    std::error_code error;
    std::filesystem::path key = std::filesystem::weakly_canonical(settingsFile, error);
    return error ? settingsFile : key.string();
}

constexpr std::chrono::seconds kChannelPatience{5};

InstanceClaim ClaimInstance(const std::string& settingsFile, session::RequestRelay& requests) {
    base::Result<std::string> folder = session::InstanceChannel::UserFolder();
    if (!folder) {
        std::cerr << "tavolin: " << folder.GetError().message << "; a second start is not noticed\n";
        return {};
    }
    const std::string key = InstanceKey(settingsFile);
    const auto heard = [&requests](std::string_view word) {
        std::optional<platform::Request> request = session::RequestOfWord(word);
        if (request) requests.Deliver(*request);
        return request.has_value();
    };
    auto claim = session::InstanceChannel::ClaimOrSend(
        folder.Value(), key, *session::WordOfRequest(platform::Request::Show), heard, kChannelPatience);
    if (!claim) {
        std::cerr << "tavolin: " << claim.GetError().message << "\n";
        return {nullptr, false, true};
    }
    if (claim.Value().listening) return {std::move(claim.Value().listening)};
    std::cerr << "tavolin: already running on " << key << "; its window is shown\n";
    return {nullptr, true};
}

// `tavolin --next` and the like: the command goes to the program that runs on the same
// settings file; this run never becomes that program. 0 when it took the command, else 1 with
// one line that says why.
int SendToRunningProgram(const session::CommandLineChoice& command, const std::string& settingsFile) {
    base::Result<std::string> folder = session::InstanceChannel::UserFolder();
    if (!folder) {
        std::cerr << "tavolin: " << folder.GetError().message << "\n";
        return 1;
    }
    auto sent = session::InstanceChannel::SendIfRunning(folder.Value(), InstanceKey(settingsFile),
                                                        *session::WordOfRequest(command.request), kChannelPatience);
    if (!sent) {
        std::cerr << "tavolin: " << sent.GetError().message << "\n";
        return 1;
    }
    if (!sent.Value()) {
        std::cerr << "tavolin: Tavolin is not running; " << command.option << " was not sent\n";
        return 1;
    }
    if (*sent.Value() == session::InstanceChannel::Answer::Unknown) {
        std::cerr << "tavolin: the running Tavolin does not know " << command.option << " (an older version?)\n";
        return 1;
    }
    return 0;
}

// Qt's accessibility bridge and the tray ask for the session bus. Where the session names none
// (no DBUS_SESSION_BUS_ADDRESS), libdbus would fork dbus-launch to start a bus for this
// program alone, which nothing else in the session would ever see. The user's bus at
// $XDG_RUNTIME_DIR/bus is taken where it runs; otherwise the program says there is no bus.
// What the program starts inherits the same answer.
void UseTheSessionsBusOrNone() {
    if (!Environment("DBUS_SESSION_BUS_ADDRESS").empty()) return;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    std::error_code error;
    if (!runtime.empty() && std::filesystem::is_socket(runtime + "/bus", error)) {
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + runtime + "/bus").c_str(), 1);
    } else {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
}

bool HasDisplay() {
    return !Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty() ||
           !Environment("QT_QPA_PLATFORM").empty();
}

// The Qt platform the windows run on, chosen here rather than left to Qt's guess: native
// Wayland where a compositor runs and Qt can speak to it, else the X server. The choice is handed
// to Qt through QT_QPA_PLATFORM, which the caller clears once Qt has read it, so that programs
// the program starts choose for themselves.
qtview::QtPlatformChoice ChooseWindowPlatform() {
    qtview::QtPlatformChoice choice = qtview::ChooseQtPlatform(
        {Environment("QT_QPA_PLATFORM"), Environment("WAYLAND_DISPLAY"), Environment("DISPLAY"),
         qtview::WaylandPlatformInstalled()});
    if (!choice.note.empty()) std::cerr << "tavolin: " << choice.note << "\n";
    if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    return choice;
}

// Qt aborts with a long story when the X server it is sent to cannot be reached; one line
// that names the display says it better. Only where Qt tries the X server first is it looked
// at here. The connection that reached it is kept for the screen's size.
bool ReachesXServerIfUsed(const qtview::QtPlatformChoice& qtPlatform, std::unique_ptr<x11::X11Connection>& reached) {
    if (!qtPlatform.x11First || Environment("DISPLAY").empty()) return true;
    base::Result<std::unique_ptr<x11::X11Connection>> opened = x11::X11Connection::Open();
    if (!opened) {
        std::cerr << "tavolin: cannot open the display " << Environment("DISPLAY") << "\n";
        return false;
    }
    reached = std::move(opened.Value());
    return true;
}

// The global hot keys. A native Wayland client can grab no key, and under XWayland the
// compositor hands an X11 client keys only while one of its windows has the focus: in a
// Wayland session the desktop portal's shortcuts serve where the desktop offers them, named
// as the shell commands name the actions. Else the user learns once which commands to bind;
// under XWayland the grabs stay, for the moments a window of ours has the focus.
std::unique_ptr<platform::HotKeys> SessionHotKeys(ui::MessageLoop& loop) {
    const bool waylandSession = Environment("XDG_SESSION_TYPE") == "wayland" || !Environment("WAYLAND_DISPLAY").empty();
    if (waylandSession && portal::PortalHotKeys::Offered()) {
        static_assert(std::size(platform::kHotKeyRequests) == portal::kShortcutCount);
        portal::ShortcutNames names;
        for (int i = 0; i < portal::kShortcutCount; ++i) {
            names[i] = {std::string(*session::WordOfRequest(platform::kHotKeyRequests[i])), res::text::kHotKeyActions[i]};
        }
        return std::make_unique<portal::PortalHotKeys>(loop, names);
    }
    if (qtview::RunsOnWayland()) return std::make_unique<session::ShellCommandHotKeys>(std::cerr);
    auto grabs = std::make_unique<x11::X11HotKeys>(loop);
    if (!waylandSession) return grabs;
    return std::make_unique<portal::WithoutPortal>(std::move(grabs), std::cerr);
}

// What the window system itself provides: the monitors, and the global hot keys. A Wayland
// client cannot ask the X server about monitors.
struct WindowSystemServices {
    std::unique_ptr<platform::Screen> screen;
    std::unique_ptr<platform::HotKeys> hotKeys;
};

WindowSystemServices MakeWindowSystemServices(std::unique_ptr<x11::X11Connection> display, ui::MessageLoop& loop) {
    if (qtview::RunsOnWayland()) return {std::make_unique<qtview::QtScreen>(), SessionHotKeys(loop)};
    return {std::make_unique<x11::X11Screen>(std::move(display)), SessionHotKeys(loop)};
}

}  // namespace

int main(int argc, char** argv) {
    const session::CommandLineChoice choice = session::ReadCommandLine(argc, argv);
    switch (choice.action) {
        case session::CommandLineChoice::Action::Help: std::cout << res::text::kCommandLineHelp; return 0;
        case session::CommandLineChoice::Action::Wrong:
            std::cerr << "tavolin: " << choice.problem << " (see tavolin --help)\n";
            return 2;
        case session::CommandLineChoice::Action::Send:
            return SendToRunningProgram(choice, settings::DecideFileLocations(GatherLocationFacts()).SettingsFile());
        case session::CommandLineChoice::Action::Start: break;
    }
    if (!HasDisplay()) {
        std::cerr << "tavolin: no display found (set DISPLAY, or start it under xvfb-run)\n";
        return 1;
    }
    const settings::FileLocations locations = settings::DecideFileLocations(GatherLocationFacts());
    if (base::Status made = settings::MakeProgramFolders(locations); !made) {
        std::cerr << "tavolin: " << made.GetError().message << "\n";
    }
    // Requests from a second start and from the session come in from here on; they wait for
    // the main window.
    session::RequestRelay requests;
    InstanceClaim instance = ClaimInstance(locations.SettingsFile(), requests);
    if (instance.handedOver) return 0;
    if (instance.failed) return 1;
    // A session that ends sends SIGTERM or SIGHUP: the program ends as "終了" ends it.
    auto signalWatch = session::SignalWatch::Start({SIGTERM, SIGHUP},
                                                   [&requests](int) { requests.Deliver(platform::Request::Quit); });
    if (!signalWatch) std::cerr << "tavolin: " << signalWatch.GetError().message << "\n";

    const qtview::QtPlatformChoice qtPlatform = ChooseWindowPlatform();
    if (!qtPlatform.possible) return 1;
    std::unique_ptr<x11::X11Connection> display;
    if (!ReachesXServerIfUsed(qtPlatform, display)) return 1;
    UseTheSessionsBusOrNone();
    qtview::FontsReadAhead fonts;
    QApplication application(argc, argv);
    if (!qtPlatform.platform.empty()) unsetenv("QT_QPA_PLATFORM");
    QApplication::setQuitOnLastWindowClosed(false);  // the window hides in the tray; we decide when to end

    ui::SteadyClock clock;
    qtview::QtView view;
    ui::Runtime runtime(clock, view);
    runtime.SetAppCaption(res::text::kProgramName);

    WindowSystemServices windowSystem = MakeWindowSystemServices(std::move(display), runtime.Loop());
    // The image library decodes for the program and for a desktop that paints pictures itself.
    streamimage::StreamingImageLibrary images;
    desktops::SessionDesktop sessionDesktop = desktops::MakeSessionDesktop(images, locations.SpannedFile());
    // Pages are shown live by the page program found from our own executable; the rest goes to
    // the session's desktop. Whatever either refuses is told once, at the outside.
    page::PageDesktop pages(*sessionDesktop.desktop, page::FindPageProgram(base::ExecutableDirectory()),
                            page::PageSurfaceOfSession(std::getenv("XDG_SESSION_TYPE"),
                                                       std::getenv("WAYLAND_DISPLAY"),
                                                       std::getenv("DISPLAY")),
                            page::ReportOnStandardError);
    desktops::ReportedDesktop desktop(pages, sessionDesktop.name, std::cerr);
    linuxfs::InotifyWatchFactory watches;
    qtview::QtTray tray;
    qtview::QtCursor cursor(view);
    platform::Services services{*windowSystem.screen, desktop, images, watches, *windowSystem.hotKeys,
                                tray, cursor, requests};

    CWallpaperApp app(services, locations);
    app.InitInstance();
    // The loop goes before the watch and the channel do; nothing may reach it any more. From
    // here on a signal ends the process at once, as it did before the watch: nothing is left
    // to save.
    requests.Close();
    if (signalWatch) signalWatch.Value().reset();
    return app.ExitInstance();
}
