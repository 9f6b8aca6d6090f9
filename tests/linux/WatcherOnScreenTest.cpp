// The folder watcher seen on a real X server: a file copied into the watched folder appears in
// the main window's list and count as Qt draws them (run under Xvfb with the xcb platform).

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "TempDir.h"
#include "app/CWallpaperApp.h"
#include "platform/session/RequestRelay.h"
#include "settings/FileLocations.h"
#include "mainwnd/CWallpaperDlg.h"
#include "platform/headless/HeadlessCursor.h"
#include "platform/headless/HeadlessHotKeys.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/headless/HeadlessTray.h"
#include "platform/headless/RecordingDesktop.h"
#include "platform/linux/InotifyWatch.h"
#include "platform/qt/QtView.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "res/Resources.h"
#include "ui/Clock.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"

namespace {

namespace fs = std::filesystem;

// Collects the display text of column 0 for every row of the list's model.
QStringList Rows(QListView* list) {
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) rows << list->model()->index(row, 0).data().toString();
    return rows;
}

TEST(WatcherOnScreen, ACopiedFileAppearsInTheWindowsListAndCount) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    testing_support::TempDir dir;
    std::string root = dir.File("walls");
    dir.Write("walls/a.jpg", "x");
    // The list file and settings are written before the app starts, so it begins with a.jpg listed
    // and WallDir pointing at the watched folder.
    dir.Write("walllist.txt", root + "/a.jpg\r\n");
    dir.Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + root + "\r\n[OPTION]\r\nAddlistStyle=0\r\n");

    ui::SteadyClock clock;
    qtview::QtView view;
    ui::Runtime runtime(clock, view);
    headless::HeadlessScreen screen;
    headless::RecordingDesktop desktop;
    streamimage::StreamingImageLibrary images;
    linuxfs::InotifyWatchFactory watches;
    headless::HeadlessHotKeys hotKeys;
    headless::HeadlessTray tray;
    headless::HeadlessCursor cursor;
    session::RequestRelay requests;
    // Everything but the image library and the inotify watcher is a headless double, so a real
    // file system change drives the test.
    platform::Services services{screen, desktop, images, watches, hotKeys, tray, cursor, requests};
    CWallpaperApp app(services, settings::FileLocations::AllIn(dir.File("tavolin"), dir.Path(), dir.File("autostart")));
    CWallpaperDlg& w = app.CreateMainWindow();

    // Wakes the loop now and then, so a wait that is never satisfied ends at its deadline.
    QTimer tick;
    tick.start(50);
    auto runUntil = [&](const std::function<bool()>& done) {
        // Each wait gives up after 20 seconds. runUntil returns done() afterwards, so a timeout
        // yields false.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        runtime.Loop().RunUntil([&] { return done() || std::chrono::steady_clock::now() > deadline; });
        return done();
    };

    w.StartModal();
    ASSERT_TRUE(runUntil([&] { return app.Loader().Finished() && view.WidgetOf(w) != nullptr && view.WidgetOf(w)->isVisible(); }));
    auto* list = qobject_cast<QListView*>(view.WidgetOf(*w.GetDlgItem(res::IDC_LIST_WALL)));
    auto* count = qobject_cast<QLineEdit*>(view.WidgetOf(*w.GetDlgItem(res::IDC_EDIT_COUNT)));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(Rows(list), QStringList{QString::fromStdString(root + "/a.jpg")});
    // Kept so the test can later check that the list was drawn again after the new row arrived.
    QImage before = list->grab().toImage();

    // The file is written outside the folder and then renamed in, so it appears whole in a single
    // move.
    dir.Write("b.jpg", "x");
    fs::rename(dir.File("b.jpg"), dir.File("walls/b.jpg"));
    EXPECT_TRUE(runUntil([&] { return Rows(list).size() == 2 && count->text() == "2"; }));
    EXPECT_EQ(Rows(list), (QStringList{QString::fromStdString(root + "/a.jpg"), QString::fromStdString(root + "/b.jpg")}));
    EXPECT_EQ(count->text(), "2");
    EXPECT_NE(list->grab().toImage(), before) << "the new row is drawn";

    // The dialog is closed in order: end it, let the loop run until the modal state ends, finish
    // the modal run, and only then check that the watcher stopped before destroying the window.
    w.EndDialog(ui::IDCANCEL);
    runUntil([&] { return w.IsModalEnded(); });
    w.FinishModalRun();
    EXPECT_FALSE(app.Watcher().IsRunning());
    app.DestroyMainWindow();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Without an X display, Qt falls back to offscreen unless QT_QPA_PLATFORM is already set, and
    // the test then skips. This has to happen before QApplication is constructed.
    if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
