// Tavolin's start: the real backends around the program, then the main window until it ends.

#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/CWallpaperApp.h"
#include "base/FileSystem.h"
#include "platform/desktops/ReportedDesktop.h"
#include "platform/desktops/SessionDesktop.h"
#include "platform/linux/InotifyWatch.h"
#include "platform/page/PageDesktop.h"
#include "platform/page/PageProgram.h"
#include "platform/qt/FontsReadAhead.h"
#include "platform/qt/QtCursor.h"
#include "platform/qt/QtTray.h"
#include "platform/qt/QtView.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/keys/X11HotKeys.h"
#include "res/Texts.h"
#include "ui/Clock.h"
#include "ui/Runtime.h"

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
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

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::cerr << "tavolin: no display found (set DISPLAY, or start it under xvfb-run)\n";
        return 1;
    }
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
    x11::X11HotKeys hotKeys(runtime.Loop());
    qtview::QtTray tray;
    qtview::QtCursor cursor(view);
    platform::Services services{screen, desktop, images, watches, hotKeys, tray, cursor};

    std::string appDirectory = base::ExecutableDirectory();
    if (appDirectory.empty()) {
        std::cerr << "tavolin: cannot find the folder of the program\n";
        return 1;
    }
    CWallpaperApp app(services, appDirectory);
    app.InitInstance();
    return app.ExitInstance();
}
