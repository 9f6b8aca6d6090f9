// The monitor list and what each monitor shows of a picture, as pure computations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/x11/Monitors.h"
#include "platform/x11/PictureOnMonitors.h"

namespace {

using platform::MonitorArea;
using platform::MonitorList;
using x11::ListedMonitor;

TEST(ArrangeMonitorsTest, ThePrimaryComesFirstAndEachMonitorStaysOnTheRoot) {
    struct Case {
        const char* what;
        std::vector<ListedMonitor> listed;
        MonitorList expected;
    };
    const MonitorArea left{0, 0, 1920, 1080};
    const MonitorArea right{1920, 0, 1080, 1920};
    const Case cases[] = {
        {"the primary listed second", {{left, false}, {right, true}}, {right, left}},
        {"the primary listed first", {{right, true}, {left, false}}, {right, left}},
        {"no primary: the server's order", {{right, false}, {left, false}}, {right, left}},
        {"two named primary: the first", {{left, true}, {right, true}}, {left, right}},
        {"a mirrored monitor once", {{left, false}, {left, false}, {right, false}}, {left, right}},
        {"a mirror named primary leads", {{right, false}, {left, false}, {left, true}}, {left, right}},
        {"cut where it reaches past the root",
         {{{2500, 0, 1000, 1200}, true}, {{-100, -50, 600, 400}, false}},
         {{2500, 0, 500, 1200}, {0, 0, 500, 350}}},
        {"off the root: left out", {{{3000, 0, 800, 600}, true}, {left, false}}, {left}},
        {"an empty monitor: left out", {{{100, 100, 0, 600}, true}, {left, false}}, {left}},
        {"none: the whole root", {}, {{0, 0, 3000, 1920}}},
        {"none on the root: the whole root", {{{3000, 1920, 10, 10}, false}}, {{0, 0, 3000, 1920}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(x11::ArrangeMonitors(c.listed, 3000, 1920), c.expected) << c.what;
    }
}

// Each monitor shows the picture as if it were centred on that monitor alone, whatever the
// area it was first painted in (as large as the largest monitor either way).
TEST(CentredPieceTest, EachMonitorShowsThePictureCentredOnItself) {
    struct Case {
        const char* what;
        platform::ImageSize picture;
        QRect area;
        MonitorArea monitor;
        x11::MonitorPiece expected;
    };
    const Case cases[] = {
        {"smaller than both: whole, in the middle", {100, 50}, {0, 0, 1000, 800}, {2000, 100, 600, 400},
         {{450, 375, 100, 50}, {2250, 275}}},
        {"larger than both: the middle, from the corner", {3000, 2000}, {0, 0, 1000, 800}, {10, 20, 600, 400},
         {{200, 200, 600, 400}, {10, 20}}},
        {"wider than the monitor only", {800, 100}, {0, 0, 1000, 800}, {0, 0, 600, 400},
         {{200, 350, 600, 100}, {0, 150}}},
        {"the area elsewhere", {100, 50}, {30, 40, 1000, 800}, {0, 0, 1000, 800}, {{480, 415, 100, 50}, {450, 375}}},
        // 1001 wide on 1000 and 997: the monitor's crop is 2 (1001 - 997 = 4, halved), though the
        // crops of the area (0) and of the area to the monitor (1) alone would make 1.
        {"odd sizes halve as one", {1001, 10}, {0, 0, 1000, 10}, {0, 0, 997, 10}, {{2, 0, 997, 10}, {0, 0}}},
        {"the same size as the monitor", {600, 400}, {0, 0, 1000, 800}, {5, 5, 600, 400},
         {{200, 200, 600, 400}, {5, 5}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(x11::CentredPiece(c.picture, c.area, c.monitor), c.expected) << c.what;
    }
}

TEST(SharedPictureAreaTest, IsAsWideAsTheWidestAndAsTallAsTheTallest) {
    EXPECT_EQ(x11::SharedPictureArea({{0, 0, 1920, 1080}, {1920, 0, 1080, 1920}}), QRect(0, 0, 1920, 1920));
    EXPECT_EQ(x11::SharedPictureArea({{100, 200, 640, 480}}), QRect(0, 0, 640, 480));
}

}  // namespace
