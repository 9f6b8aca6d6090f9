/*
 * Tests the wallpaper apply. For an image larger than the desktop, each apply takes the next
 * pending step: shrink into conv.bmp, then fit one side into conv.bmp and show a scroll page of
 * that copy, then a scroll page of the file itself, and after that a plain apply. Fixture connects
 * a WallpaperApply to a headless screen, a recording desktop and the streaming image library, so a
 * test can read back the desktop calls, the converted picture's size, the page text and the
 * pending flags. TestApp tests start the whole program to see what reaches the user.
 * TwoMonitorFixture drives the per-monitor path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "CraftedFiles.h"
#include "Printers.h"
#include "TestFiles.h"
#include "TestImages.h"
#include "compose/MonitorFiles.h"
#include "compose/ScrollPage.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "../program/ProgramFixture.h"
#include "TempDir.h"
#include "compose/WallpaperApply.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/headless/RecordingDesktop.h"
#include "res/Resources.h"
#include "res/TrayMenu.h"

namespace {

using platform::Placement;
using testing_support::MakeImage;
using testing_support::TestApp;
using Call = headless::RecordingDesktop::Call;

// The apply on its own, over a 1280 x 1024 desktop, with conv.bmp and wall.html in a
// temporary folder and the settings at their defaults.
struct Fixture {
    // Members are built in the order they are declared, so the folder, screen, desktop and image
    // library all exist before apply takes them and the two output paths.
    testing_support::TempDir dir;
    headless::HeadlessScreen screen{{1280, 1024}};
    headless::RecordingDesktop desktop;
    streamimage::StreamingImageLibrary images;
    compose::WallpaperApply apply{screen, desktop, images, dir.File("conv.bmp"), dir.File("wall.html")};
    settings::Settings settings;
    // Writes a real image of the given size into the temporary folder and returns its path; a
    // failure to write it fails the test but still returns the path.
    std::string Image(const std::string& name, int width, int height) {
        std::string path = dir.File(name);
        EXPECT_TRUE(MakeImage(path, width, height)) << path;
        return path;
    }
    // Copies the step switches from the settings into the apply's pending flags; the flags then
    // drive which step the next ApplyWallpaper takes.
    void LoadFlags() { apply.LoadPendingSteps(settings); }
    void ApplyWallpaper(const std::string& path) { apply.ApplyWallpaper(path, settings); }
    platform::ImageSize Converted() { return images.Measure(dir.File("conv.bmp")); }
    std::string Page() { return dir.Read("wall.html"); }
    // Each flag is compared by being nonzero, so any nonzero stored value counts as set.
    bool Pending(bool larger, bool smaller, bool scroll) {
        const compose::PendingSteps& pending = apply.Pending();
        return (pending.m_bPendingFitToLarger != 0) == larger && (pending.m_bPendingFitToSmaller != 0) == smaller &&
               (pending.m_bPendingAutoScroll != 0) == scroll;
    }
};

// 3000 x 2000 on 1280 x 1024: the first apply shrinks it to 1280 x 853 (2000 x 1280 / 3000 =
// 853.3, truncated) and clears the first flag without writing a page.
TEST(Apply, ALargeImageIsShownInItsThreeFormsOnePerApply) {
    Fixture f;
    std::string big = f.Image("big.png", 3000, 2000);
    std::string conv = f.dir.File("conv.bmp");
    std::string page = f.dir.File("wall.html");
    f.LoadFlags();

    f.ApplyWallpaper(big);
    EXPECT_EQ(f.apply.DesktopSize(), (compose::Size{1280, 1024}));
    EXPECT_EQ(f.Converted(), (platform::ImageSize{1280, 853}));
    EXPECT_EQ(f.desktop.Calls(), (std::vector<Call>{{conv, Placement::Tiled}}));
    EXPECT_EQ(f.desktop.Pictures(), (std::vector<std::pair<std::string, platform::ImageSize>>{{conv, {1280, 853}}}))
        << "the converted picture's pixels go to the desktop with its file";
    EXPECT_TRUE(f.Pending(false, true, true));
    EXPECT_FALSE(f.dir.Exists("wall.html"));

    // The second apply fits one side instead: 3000 x 0.512 = 1536 wide by 1024 high, too wide, so
    // the desktop gets a sideways page over conv.bmp.
    f.ApplyWallpaper(big);
    EXPECT_EQ(f.Converted(), (platform::ImageSize{1536, 1024}));
    EXPECT_EQ(f.Page(), *compose::ScrollPageText({1536, 1024}, {1280, 1024}, conv)) << "sideways page of conv.bmp";
    EXPECT_EQ(f.desktop.Calls().back(), (Call{page, Placement::Tiled}));
    EXPECT_TRUE(f.Pending(false, false, true));

    // The third apply pages the original file, so this page refers to big.png and its full size,
    // and no flag is left.
    f.ApplyWallpaper(big);
    EXPECT_EQ(f.Page(), *compose::ScrollPageText({3000, 2000}, {1280, 1024}, big)) << "border walk of the file";
    EXPECT_EQ(f.desktop.Calls().size(), 3u);
    EXPECT_TRUE(f.Pending(false, false, false));

    f.ApplyWallpaper(big);
    EXPECT_EQ(f.desktop.Calls().back(), (Call{big, Placement::Tiled})) << "no step left: the plain apply";
}

// Whether the image fits the desktop, is smaller, or cannot be measured, there is a single plain
// apply, every flag ends cleared, and neither output file is created.
TEST(Apply, ImagesThatFitOrCannotBeReadGoPlainlyInOneApply) {
    struct Case {
        const char* name;
        int width;  // 0: not an image
        int height;
    };
    const Case cases[] = {
        {"equal.png", 1280, 1024},
        {"small.jpg", 640, 480},
        {"page.html", 0, 0},
        {"broken.png", 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        std::string path = c.width ? f.Image(c.name, c.width, c.height) : f.dir.File(c.name);
        // The same HTML text serves for both unreadable cases, one named .html and one named .png.
        if (!c.width) f.dir.Write(c.name, "<html><body>not an image</body></html>");
        f.LoadFlags();
        f.ApplyWallpaper(path);
        EXPECT_EQ(f.desktop.Calls(), (std::vector<Call>{{path, Placement::Tiled}})) << c.name;
        EXPECT_TRUE(f.Pending(false, false, false)) << c.name;
        EXPECT_FALSE(f.dir.Exists("conv.bmp")) << c.name;
        EXPECT_FALSE(f.dir.Exists("wall.html")) << c.name;
    }
}

// Shrinking gives 1280 x 1023, since 1024 x 1280 / 1281 = 1023.2. Fitting one side gives 1281 x
// 1024, the image's own size, so the second apply pages the file itself and both remaining steps
// are used up in two applies.
TEST(Apply, OnePixelWiderShrinksThenPagesTheFileItself) {
    Fixture f;
    std::string wide = f.Image("wide.png", 1281, 1024);
    f.LoadFlags();
    f.ApplyWallpaper(wide);
    EXPECT_EQ(f.Converted(), (platform::ImageSize{1280, 1023}));
    f.ApplyWallpaper(wide);
    EXPECT_EQ(f.Page(), *compose::ScrollPageText({1281, 1024}, {1280, 1024}, wide));
    EXPECT_TRUE(f.Pending(false, false, false)) << "fitting one side of an image too wide only clears the scroll step";
    EXPECT_EQ(f.desktop.Calls().size(), 2u);
}

// With DoConvert at 0, no step runs, so the flags loaded from the settings stay set.
TEST(Apply, WithoutConversionEveryApplyIsPlainAndFlagsStay) {
    Fixture f;
    f.settings.DoConvert = 0;
    std::string big = f.Image("big.png", 3000, 2000);
    f.LoadFlags();
    f.ApplyWallpaper(big);
    EXPECT_EQ(f.desktop.Calls(), (std::vector<Call>{{big, Placement::Tiled}}));
    EXPECT_TRUE(f.Pending(true, true, true));
}

TEST(Apply, AConversionThatCannotBeSavedMovesOnToTheNextStep) {
    Fixture f;
    std::string big = f.Image("big.png", 3000, 2000);
    // A folder where conv.bmp belongs: the save fails, even for root.
    ASSERT_EQ(mkdir(f.dir.File("conv.bmp").c_str(), 0755), 0);
    f.dir.Write("conv.bmp/keep", "x");
    // With fitting one side switched off, the failed shrink leaves only the scroll step, and the
    // same apply takes it.
    f.settings.FitToSmaller = 0;
    f.LoadFlags();
    f.ApplyWallpaper(big);
    EXPECT_EQ(f.Page(), *compose::ScrollPageText({3000, 2000}, {1280, 1024}, big)) << "the scroll step shows it";
    EXPECT_EQ(f.desktop.Calls(), (std::vector<Call>{{f.dir.File("wall.html"), Placement::Tiled}}));
    EXPECT_TRUE(f.Pending(false, false, false));
}

TEST(Apply, APageThatCannotBeWrittenEndsTheApplyAndTellsTheUser) {
    Fixture f;
    std::string tall = f.Image("tall.png", 1000, 1500);
    // Here the page file is the one that cannot be written; FitToLarger is off, so the 1000 x 1500
    // image goes to fit one side, 1280 x 1920, which needs an up-and-down page.
    ASSERT_EQ(mkdir(f.dir.File("wall.html").c_str(), 0755), 0);
    f.dir.Write("wall.html/keep", "x");
    f.settings.FitToLarger = 0;
    f.LoadFlags();
    compose::ApplyResult result = f.apply.ApplyWallpaper(tall, f.settings);
    EXPECT_TRUE(f.desktop.Calls().empty()) << "the desktop keeps what it showed";
    ASSERT_TRUE(result.problem);
    // rfind with position 0 checks that the problem text starts with the message, the page's path
    // and a line break; anything after that is left free.
    EXPECT_EQ(result.problem->rfind("壁紙ページを書き込めませんでした\n" + f.dir.File("wall.html") + "\n", 0), 0u) << *result.problem;
}

// The window shows the user what the apply could not do.
TEST(Apply, TheWindowTellsTheUserAPageCouldNotBeWritten) {
    // The same failure through the whole program: the settings file turns off shrinking, and the
    // list holds only the tall image, so start-up runs into the unwritable page.
    TestApp app;
    app.Screen().SetSize({1280, 1024});
    std::string tall = app.Dir().File("tall.png");
    ASSERT_TRUE(MakeImage(tall, 1000, 1500));
    ASSERT_EQ(mkdir(app.Dir().File("wall.html").c_str(), 0755), 0);
    app.Dir().Write("wall.html/keep", "x");
    app.Dir().Write("walllist.txt", tall + "\r\n");
    app.Dir().Write("Tavolin.ini", "[OPTION]\r\nFitToLarger=0\r\n");
    app.StartProgram();
    app.Pump();
    EXPECT_TRUE(app.Desktop().Calls().empty()) << "the desktop keeps what it showed";
    ASSERT_EQ(app.User().MessageBoxTexts().size(), 1u);
    EXPECT_EQ(app.User().MessageBoxTexts()[0].rfind("壁紙ページを書き込めませんでした\n" + app.Dir().File("wall.html") + "\n", 0), 0u);
}

// At the default rate, 1200 x 1000 covers 91.55 % of the desktop and is centred, while 1280 x 768
// is exactly 75 % and tiles. The empty path tiles, and style 0 centres regardless of the area.
TEST(Apply, AreaRuleAndStyleChooseThePlacement) {
    Fixture f;
    std::string most = f.Image("most.png", 1200, 1000);
    std::string exact = f.Image("exact.png", 1280, 768);
    f.settings.CancelOrder = 1;
    // SetDesktopWallpaper compares against the desktop size that an apply measures, so a small
    // image is applied first and its call is then cleared.
    f.ApplyWallpaper(f.Image("small.png", 10, 10));  // the desktop is measured by an apply
    f.desktop.Clear();
    f.apply.SetDesktopWallpaper(most, f.settings);
    f.apply.SetDesktopWallpaper(exact, f.settings);
    f.apply.SetDesktopWallpaper("", f.settings);
    f.settings.Style = 0;
    f.apply.SetDesktopWallpaper(exact, f.settings);
    EXPECT_EQ(f.desktop.Calls(), (std::vector<Call>{{most, Placement::Centered},
                                                         {exact, Placement::Tiled},
                                                         {"", Placement::Tiled},
                                                         {exact, Placement::Centered}}));
}

TEST(Apply, RemovingTheWallpaperAndStoppingTheTimer) {
    TestApp app;
    // An interval in the settings starts the rotation timer when the program starts.
    app.Dir().Write("Tavolin.ini", "[MAIN]\r\ninterval=1\r\n");
    CWallpaperDlg& window = app.StartProgram();
    app.Desktop().Clear();
    // Removing the wallpaper alone leaves the rotation running; only the stop variant kills the
    // timer and marks the status as stopped. Each removal sends one empty-path call.
    window.OnRemoveWallpaper();
    EXPECT_TRUE(app.Runtime().Loop().HasTimer(window.Handle(), res::kRotationTimer));
    window.OnRemoveWallpaperStopTimer();
    EXPECT_FALSE(app.Runtime().Loop().HasTimer(window.Handle(), res::kRotationTimer));
    EXPECT_EQ(window.GetDlgItemText(res::IDC_GROUP_STATUS), "ステータス - (タイマー停止中)");
    EXPECT_EQ(app.Desktop().Calls(), (std::vector<Call>{{"", Placement::Tiled}, {"", Placement::Tiled}}));
    // Stopped by the user: the tray menu offers to resume it, not to stop it.
    app.Tray().Add({window.Handle(), 0, res::WM_TRAY_NOTIFY, res::IDR_MAINFRAME, "Tavolin"});
    // A right-button release on the tray icon makes the window show its menu, whose grayed items
    // reflect the timer state.
    window.PostMessage(res::WM_TRAY_NOTIFY, 0, ui::WM_RBUTTONUP);
    app.Pump();
    ASSERT_FALSE(app.User().ShownMenus().empty());
    EXPECT_TRUE(app.User().ShownMenus().back().IsGrayed(res::ID_STOP_TIMER));
    EXPECT_FALSE(app.User().ShownMenus().back().IsGrayed(res::ID_RESUME_TIMER));
}

TEST(Apply, StartUpAppliesTheCurrentEntryWithItsStepsLoaded) {
    TestApp app;
    app.Screen().SetSize({1280, 1024});
    std::string small = app.Dir().File("small.png");
    std::string big = app.Dir().File("big.png");
    ASSERT_TRUE(MakeImage(small, 100, 100));
    ASSERT_TRUE(MakeImage(big, 3000, 2000));
    app.Dir().Write("walllist.txt", small + "\r\n" + big + "\r\n");
    // wallNum picks the second list entry, 3000 x 2000, and start-up loads the steps before
    // applying it, so the first step's shrink, conv.bmp, is what the desktop shows.
    app.Dir().Write("Tavolin.ini", "[MAIN]\r\nwallNum=1\r\n");
    app.StartProgram();
    EXPECT_EQ(app.Desktop().Calls(), (std::vector<Call>{{app.Dir().File("conv.bmp"), Placement::Tiled}}));
    EXPECT_EQ(app.App().List().Current(), 1);
}

// A run-length BMP whose codes run billions of columns past its rows, as the start-up
// wallpaper: it is shrunk like any large picture and the program goes on.
TEST(Apply, ABmpRunningPastItsRowsIsShrunkAtStartUp) {
    TestApp app;
    app.Screen().SetSize({100, 100});
    const std::string crafted = app.Dir().File("crafted.bmp");
    // The shrunk size comes from the declared 400 x 4 header: the scale is min(100/400, 100/4) =
    // 0.25, which gives 100 x 1.
    testing_support::WriteBytes(crafted, testing_support::BmpRunningPastItsRows(
                                             testing_support::RunLengthCoding::Eight,
                                             testing_support::PastTheRow::Runs, 400, 4));
    app.Dir().Write("walllist.txt", crafted + "\r\n");
    app.StartProgram();
    EXPECT_EQ(app.Desktop().Calls(), (std::vector<Call>{{app.Dir().File("conv.bmp"), Placement::Tiled}}));
    EXPECT_EQ(streamimage::StreamingImageLibrary().Measure(app.Dir().File("conv.bmp")), (platform::ImageSize{100, 1}));
}

// A file the desktop will not show changes nothing for the program: the apply and the
// rotation go on. Telling the user is the desktop's reporter's job, so the program itself
// prints nothing (the reporter has its own test).
TEST(ApplyWallpaper, AFileTheDesktopRefusesLeavesTheRotationGoing) {
    Fixture f;
    std::string refused = f.Image("refused.png", 100, 100);
    std::string fine = f.Image("fine.png", 100, 100);
    f.desktop.Refuse(refused);
    // Capturing stderr shows that the refusal is not printed by the program. Three applies make
    // three desktop calls, so a refused file does not stop the next one.
    testing::internal::CaptureStderr();
    f.ApplyWallpaper(refused);
    f.ApplyWallpaper(fine);
    f.ApplyWallpaper(refused);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    EXPECT_EQ(f.desktop.Calls().size(), 3u);
}

}  // namespace

namespace {

// Two monitors: a primary of 1280 x 1024 and a second one of 800 x 600 to its right.
struct TwoMonitorFixture : Fixture {
    // The second monitor's area begins at x 1280, right after the primary's width.
    TwoMonitorFixture() {
        screen.SetMonitors({{0, 0, 1280, 1024}, {1280, 0, 800, 600}});
        settings.PerMonitor = 1;
    }
    // The apply asks for the entry of monitor k; taking k modulo the list size repeats the entries
    // when there are more monitors than entries.
    void ApplyEntries(std::vector<std::string> entries) {
        apply.ApplyWallpaper([entries](int k) { return entries[k % entries.size()]; }, settings);
    }
};

}  // namespace

// Each monitor's entry goes through the steps against its own size, into a converted file of
// its own; the second monitor never makes a page, so its fitted copy is shown as it is.
TEST(PerMonitorApply, EachMonitorShowsItsEntryProcessedForItsOwnSize) {
    TwoMonitorFixture f;
    const std::string first = f.Image("first.png", 2560, 2048);
    const std::string second = f.Image("second.png", 1600, 900);
    const std::string conv = f.dir.File("conv.bmp");
    const std::string conv2 = f.dir.File("conv-2.bmp");
    f.LoadFlags();

    // On the primary, 2560 x 2048 shrinks exactly by half to 1280 x 1024. On the 800 x 600
    // monitor, 1600 x 900 scales by min(0.5, 0.667) to 800 x 450 and goes into conv-2.bmp. Both
    // come out as one per-monitor call and no single call.
    f.ApplyEntries({first, second});
    EXPECT_TRUE(f.desktop.Calls().empty());
    ASSERT_EQ(f.desktop.MonitorCalls().size(), 1u);
    EXPECT_EQ(f.desktop.MonitorCalls().back(), (std::vector<Call>{{conv, Placement::Tiled}, {conv2, Placement::Tiled}}));
    EXPECT_EQ(f.desktop.MonitorAreas(), (platform::MonitorList{{0, 0, 1280, 1024}, {1280, 0, 800, 600}}));
    EXPECT_EQ(f.Converted(), (platform::ImageSize{1280, 1024}));
    EXPECT_EQ(f.images.Measure(conv2), (platform::ImageSize{800, 450}));
    EXPECT_EQ(f.apply.DesktopSize(), (compose::Size{1280, 1024}));

    // The next form: the primary's image has the primary's proportions, so its fitted copy is
    // shown plainly; the second's fitted copy (1066 x 600) would scroll, but only the primary
    // makes pages.
    f.ApplyEntries({first, second});
    EXPECT_EQ(f.desktop.MonitorCalls().back(), (std::vector<Call>{{conv, Placement::Tiled}, {conv2, Placement::Tiled}}));
    EXPECT_EQ(f.images.Measure(conv2), (platform::ImageSize{1066, 600}));
    EXPECT_FALSE(f.dir.Exists("wall.html"));
    EXPECT_FALSE(f.dir.Exists("wall-2.html"));
}

// With fewer entries than monitors the entries repeat; with PerMonitor 0, or one monitor, the
// apply is the single call of one picture for every monitor.
TEST(PerMonitorApply, OneEntryOrOnePictureForAll) {
    struct Case {
        int perMonitor;
        platform::MonitorList monitors;
        bool eachMonitor;
    };
    // Only PerMonitor 1 together with more than one monitor leads to per-monitor calls; in both
    // other cases a single call carries the one picture.
    const Case cases[] = {
        {1, {{0, 0, 1280, 1024}, {1280, 0, 800, 600}}, true},
        {0, {{0, 0, 1280, 1024}, {1280, 0, 800, 600}}, false},
        {1, {{0, 0, 1280, 1024}}, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.screen.SetMonitors(c.monitors);
        f.settings.PerMonitor = c.perMonitor;
        const std::string small = f.Image("small.png", 64, 48);
        f.LoadFlags();
        f.apply.ApplyWallpaper([&small](int) { return small; }, f.settings);
        if (c.eachMonitor) {
            EXPECT_TRUE(f.desktop.Calls().empty());
            EXPECT_EQ(f.desktop.MonitorCalls(),
                      (std::vector<std::vector<Call>>{{{small, Placement::Tiled}, {small, Placement::Tiled}}}));
        } else {
            EXPECT_TRUE(f.desktop.MonitorCalls().empty());
            EXPECT_EQ(f.desktop.Calls(), (std::vector<Call>{{small, Placement::Tiled}}));
        }
    }
}

TEST(PerMonitorApply, TheOtherMonitorsConvertIntoNumberedFiles) {
    // Monitor k keeps the name for k 0 and otherwise gets -(k+1) before the file's extension; a
    // dot in a folder name is not taken as an extension, so the suffix goes at the end.
    const std::pair<std::pair<std::string, int>, std::string> cases[] = {
        {{"/a/conv.bmp", 0}, "/a/conv.bmp"},
        {{"/a/conv.bmp", 1}, "/a/conv-2.bmp"},
        {{"/a/conv.bmp", 2}, "/a/conv-3.bmp"},
        {{"/a.d/conv", 1}, "/a.d/conv-2"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(compose::MonitorFile(in.first, in.second), out);
}

// Only the primary's entry becomes a page: when that page cannot be written, no monitor
// changes, and the user is told.
TEST(PerMonitorApply, APageThatCannotBeWrittenLeavesEveryMonitorAsItWas) {
    TwoMonitorFixture f;
    const std::string tall = f.Image("tall.png", 1000, 1500);
    ASSERT_EQ(mkdir(f.dir.File("wall.html").c_str(), 0755), 0);
    f.dir.Write("wall.html/keep", "x");
    f.settings.FitToLarger = 0;
    f.LoadFlags();
    // Every monitor is given the tall image, but only the primary's page is written; its failure
    // stops the apply before any monitor is set.
    compose::ApplyResult result = f.apply.ApplyWallpaper([&tall](int) { return tall; }, f.settings);
    EXPECT_TRUE(f.desktop.MonitorCalls().empty());
    EXPECT_TRUE(f.desktop.Calls().empty());
    EXPECT_TRUE(result.problem);
}
