// Tavolin's start: the real backends around the program, then the main window until it ends.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <iostream>

#include "app/CWallpaperApp.h"
#include "base/FileSystem.h"
#include "platform/linux/InotifyWatch.h"
#include "platform/qt/QtCursor.h"
#include "platform/qt/QtTray.h"
#include "platform/qt/QtView.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/x11/X11RootDesktop.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/keys/X11HotKeys.h"
#include "res/Texts.h"
#include "ui/Clock.h"
#include "ui/Runtime.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::cerr << "tavolin: no display found (set DISPLAY, or start it under xvfb-run)\n";
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the window hides in the tray; we decide when to end
    // The program speaks Japanese; Qt's own words in its file dialog should too.
    QTranslator qtWords;
    if (qtWords.load(QLocale(QLocale::Japanese), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtWords);
    }

    ui::SteadyClock clock;
    qtview::QtView view;
    ui::Runtime runtime(clock, view);
    runtime.SetAppCaption(res::text::kProgramName);

    x11::X11Screen screen;
    x11::X11RootDesktop desktop;
    streamimage::StreamingImageLibrary images;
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
