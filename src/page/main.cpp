// tavolin-page: shows one page file as the desktop's background until its owner lets go.
// Started by Tavolin with the page's path; a separate process so that the wallpaper rotator
// itself never loads the web engine.

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QWebEngineProfile>
#include <cstdlib>
#include <iostream>

#include "page/DevicePixels.h"
#include "page/EngineSwitches.h"
#include "page/LocalOnlyInterceptor.h"
#include "page/PageFiles.h"
#include "page/PageOnMonitors.h"
#include "page/QuitTriggers.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage: tavolin-page PAGE-FILE\n";
        return 2;
    }
    const QString pageFile = QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath();

    // The window is an X11 desktop window; other platforms have no such thing.
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (geteuid() == 0) {
        // The engine's sandbox refuses to start as root.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    page::ChooseSoftwareRendering();
    page::KeepPagesOffTheNetwork();
    page::UseDevicePixels();
    // The engine's start-up report is of no use to the user.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    int argumentCount = 1;  // the page file is ours, not Qt's
    QApplication application(argumentCount, argv);

    page::QuitTriggers quitTriggers(&application);
    // Off the record: nothing of the page (cache, cookies, storage) is written to disk.
    QWebEngineProfile profile;
    page::LocalOnlyInterceptor localOnly(page::PageFiles::ForPage(pageFile));
    profile.setUrlRequestInterceptor(&localOnly);
    profile.setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    int status = 0;
    {
        page::PageOnMonitors windows(&profile, pageFile);
        windows.Show();
        status = QApplication::exec();
    }
    return status;
}
