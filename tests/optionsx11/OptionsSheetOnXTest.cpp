// The options sheet of the real program on a real X server: opened by a click on button 1008
// that the server delivers, drawn (its pixels read back from the server), pages switched with
// Ctrl+Tab, a hot key typed into its control, OK with Enter, and the new hot key then pressed
// on the desktop. Only the keyboard, the pointer and the screen are real X; the desktop, the
// tray and the folder watch are the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <string>

#include "ProgramOnX.h"
#include "QtViewTestSupport.h"
#include "app/CWallpaperApp.h"
#include "base/IniFile.h"
#include "mainwnd/CWallpaperDlg.h"
#include "platform/qt/QtView.h"
#include "res/Resources.h"

namespace {

using qtviewtest::FindWindow;
using namespace xtest;

TEST(OptionsSheetOnX, DrawnDrivenByTheServerAndItsHotKeysWorkAfterOk) {
    if (!OnXServer()) GTEST_SKIP() << "needs an X server and Qt's xcb platform";
    ProgramOnX program("SUBFOLDER=1\r\ninterval=0\r\nwallNum=0\r\n[OPTION]\r\nWatchDir=0\r\n");
    qtview::QtView& view = program.view;
    ASSERT_TRUE(program.hotKeys.HasDisplay());
    XClient x;
    ASSERT_TRUE(x.IsOpen());

    CWallpaperApp& app = program.app;
    CWallpaperDlg& w = app.CreateMainWindow();
    qtviewtest::Watchdog watchdog(
        [&] {
            if (QWidget* sheet = FindWindow(QStringLiteral("詳細設定"))) sheet->close();
            w.EndDialog(ui::IDCANCEL);
        },
        30000);

    enum class Stage { Start, WaitSheet, WaitDrawn, ToHotKeyPage, ClickField, TypeKey, WaitClosed, PressOnDesktop, Done };
    Stage stage = Stage::Start;
    XClient::Drawn drawn;
    int polls = 0;
    bool reachedHotKeyPage = false;
    QString fieldText;
    qtviewtest::User user(
        [&] {
            QWidget* sheet = FindWindow(QStringLiteral("詳細設定"));
            switch (stage) {
                case Stage::Start: {
                    QWidget* button = w.GetDlgItem(res::IDC_OPTIONS) ? view.WidgetOf(*w.GetDlgItem(res::IDC_OPTIONS)) : nullptr;
                    if (!app.Loader().Finished() || button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
                    x.Click(CentreOf(button));
                    stage = Stage::WaitSheet;
                    return false;
                }
                case Stage::WaitSheet:
                    if (sheet != nullptr) stage = Stage::WaitDrawn;
                    return false;
                case Stage::WaitDrawn:
                    if (sheet == nullptr) return false;
                    drawn = x.Pixels(static_cast<xcb_window_t>(sheet->winId()), sheet->width(), sheet->height());
                    // Drawn, or given two seconds to be.
                    if ((drawn.nonBlack < 0.5 || drawn.colours < 3) && ++polls < 100) return false;
                    // The sheet takes the keyboard once clicked on (its empty lower left corner).
                    x.Click(sheet->mapToGlobal(QPoint(4, sheet->height() - 4)));
                    for (int i = 0; i < 3; ++i) x.Chord({kControlL}, kTab);
                    stage = Stage::ToHotKeyPage;
                    polls = 0;
                    return false;
                case Stage::ToHotKeyPage: {
                    QTabBar* tabs = sheet != nullptr ? sheet->findChild<QTabBar*>() : nullptr;
                    if (tabs == nullptr || (tabs->currentIndex() != 3 && ++polls < 100)) return false;
                    reachedHotKeyPage = tabs->currentIndex() == 3;
                    if (!reachedHotKeyPage) tabs->setCurrentIndex(3);  // go on with the rest all the same
                    stage = Stage::ClickField;
                    return false;
                }
                case Stage::ClickField: {
                    QLineEdit* field = sheet != nullptr ? FirstHotKeyField(sheet) : nullptr;
                    if (field == nullptr) return false;
                    x.Click(CentreOf(field));
                    x.Chord({kControlL, kShiftL}, kF2);
                    stage = Stage::TypeKey;
                    polls = 0;
                    return false;
                }
                case Stage::TypeKey: {
                    QLineEdit* field = sheet != nullptr ? FirstHotKeyField(sheet) : nullptr;
                    fieldText = field != nullptr ? field->text() : QString();
                    if (fieldText != QStringLiteral("Ctrl + Shift + F2") && ++polls < 100) return false;
                    x.Chord({}, kReturn);
                    stage = Stage::WaitClosed;
                    return false;
                }
                case Stage::WaitClosed:
                    if (sheet != nullptr) return false;
                    x.Chord({kControlL, kShiftL}, kF2);
                    stage = Stage::PressOnDesktop;
                    return false;
                case Stage::PressOnDesktop:
                    if (app.List().Current() != 1) return false;
                    stage = Stage::Done;
                    w.EndDialog(ui::IDOK);
                    return true;
                case Stage::Done: return true;
            }
            return true;
        },
        20);
    w.DoModal();
    const int current = app.List().Current();
    app.DestroyMainWindow();

    EXPECT_FALSE(watchdog.Fired()) << "stopped at stage " << static_cast<int>(stage);
    EXPECT_GE(drawn.nonBlack, 0.5) << "the sheet stayed black on the X server";
    EXPECT_GE(drawn.colours, 3u) << "the sheet shows no controls";
    EXPECT_TRUE(reachedHotKeyPage) << "Ctrl+Tab did not move through the pages";
    EXPECT_EQ(fieldText, QStringLiteral("Ctrl + Shift + F2"));
    base::IniFile ini(program.dir.File("Tavolin.ini"));
    EXPECT_EQ(ini.GetInt("OPTION", "HotKey1 Mod", -1), 6);
    EXPECT_EQ(ini.GetInt("OPTION", "HotKey1 ID ", -1), 0x71);
    EXPECT_EQ(current, 1) << "the hot key pressed on the desktop after OK moved to the next wallpaper";
}

}  // namespace
