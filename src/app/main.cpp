// Tavolin's start: the real backends around the program, then the main window until it ends.

#include <QApplication>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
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
#include "platform/qt/QtTray.h"
#include "platform/qt/QtView.h"
#include "platform/session/InstanceChannel.h"
#include "platform/session/RequestRelay.h"
#include "platform/session/RequestWords.h"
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
// it their request ("show") and end. The key is the settings file's path with every link
// resolved, so two ways of reaching one folder are one program. Where no channel can be made
// the program runs without one, as it did before there was any.
struct InstanceClaim {
    std::unique_ptr<session::InstanceChannel> channel;
    bool handedOver = false;
    bool failed = false;
};

InstanceClaim ClaimInstance(const std::string& settingsFile, session::RequestRelay& requests) {
    base::Result<std::string> folder = session::InstanceChannel::UserFolder();
    if (!folder) {
        std::cerr << "tavolin: " << folder.GetError().message << "; a second start is not noticed\n";
        return {};
    }
    std::error_code error;
    std::filesystem::path key = std::filesystem::weakly_canonical(settingsFile, error);
    if (error) key = settingsFile;
    const auto heard = [&requests](std::string_view word) {
        std::optional<platform::Request> request = session::RequestOfWord(word);
        if (request) requests.Deliver(*request);
        return request.has_value();
    };
    constexpr std::chrono::seconds kPatience{5};
    auto claim = session::InstanceChannel::ClaimOrSend(
        folder.Value(), key.string(), *session::WordOfRequest(platform::Request::Show), heard, kPatience);
    if (!claim) {
        std::cerr << "tavolin: " << claim.GetError().message << "\n";
        return {nullptr, false, true};
    }
    if (claim.Value().listening) return {std::move(claim.Value().listening)};
    std::cerr << "tavolin: already running on " << key.string() << "; its window is shown\n";
    return {nullptr, true};
}

bool HasDisplay() {
    return !Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty() ||
           !Environment("QT_QPA_PLATFORM").empty();
}

// Qt aborts with a long story when the X server it is sent to cannot be reached; one line
// that names the display says it better. Only the X11 platform is looked at here. The
// connection that reached it is kept for the screen's size.
bool ReachesXServerIfUsed(std::unique_ptr<x11::X11Connection>& reached) {
    std::string platform = Environment("QT_QPA_PLATFORM");
    bool usesX = platform.empty() ? Environment("WAYLAND_DISPLAY").empty() : platform.starts_with("xcb");
    if (!usesX || Environment("DISPLAY").empty()) return true;
    base::Result<std::unique_ptr<x11::X11Connection>> opened = x11::X11Connection::Open();
    if (!opened) {
        std::cerr << "tavolin: cannot open the display " << Environment("DISPLAY") << "\n";
        return false;
    }
    reached = std::move(opened.Value());
    return true;
}

// The global hot keys: X11 key grabs, except in a Wayland session, where the compositor hands
// an X11 client keys only while it has the focus. There the desktop portal's shortcuts serve,
// where the desktop offers them; else the grabs stay, and the user learns of the commands.
std::unique_ptr<platform::HotKeys> SessionHotKeys(ui::MessageLoop& loop) {
    auto grabs = std::make_unique<x11::X11HotKeys>(loop);
    if (Environment("XDG_SESSION_TYPE") != "wayland" && Environment("WAYLAND_DISPLAY").empty()) return grabs;
    if (!portal::PortalHotKeys::Offered()) return std::make_unique<portal::WithoutPortal>(std::move(grabs), std::cerr);
    portal::ShortcutNames names;
    const char* const ids[] = {"next", "previous", "toggle-timer", "remove", "remove-stop-timer"};
    for (int i = 0; i < portal::kShortcutCount; ++i) names[i] = {ids[i], res::text::kHotKeyActions[i]};
    return std::make_unique<portal::PortalHotKeys>(loop, names);
}

}  // namespace

int main(int argc, char** argv) {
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

    std::unique_ptr<x11::X11Connection> display;
    if (!ReachesXServerIfUsed(display)) return 1;
    qtview::FontsReadAhead fonts;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the window hides in the tray; we decide when to end

    ui::SteadyClock clock;
    qtview::QtView view;
    ui::Runtime runtime(clock, view);
    runtime.SetAppCaption(res::text::kProgramName);

    x11::X11Screen screen(std::move(display));
    // The image library decodes for the program and for a desktop that paints pictures itself.
    streamimage::StreamingImageLibrary images;
    desktops::SessionDesktop sessionDesktop = desktops::MakeSessionDesktop(images);
    // Pages are shown live by the page program found from our own executable; the rest goes to
    // the session's desktop. Whatever either refuses is told once, at the outside.
    page::PageDesktop pages(*sessionDesktop.desktop, page::FindPageProgram(base::ExecutableDirectory()),
                            page::PageSurfaceOfSession(std::getenv("XDG_SESSION_TYPE"),
                                                       std::getenv("WAYLAND_DISPLAY"),
                                                       std::getenv("DISPLAY")),
                            page::ReportOnStandardError);
    desktops::ReportedDesktop desktop(pages, sessionDesktop.name, std::cerr);
    linuxfs::InotifyWatchFactory watches;
    std::unique_ptr<platform::HotKeys> hotKeys = SessionHotKeys(runtime.Loop());
    qtview::QtTray tray;
    qtview::QtCursor cursor(view);
    platform::Services services{screen, desktop, images, watches, *hotKeys, tray, cursor, requests};

    CWallpaperApp app(services, locations);
    app.InitInstance();
    // The loop goes before the watch and the channel do; nothing may reach it any more. From
    // here on a signal ends the process at once, as it did before the watch: nothing is left
    // to save.
    requests.Close();
    if (signalWatch) signalWatch.Value().reset();
    return app.ExitInstance();
}
