// Where the page window belongs among the screen's windows, bottom first: directly above the
// desktop's own window, or at the bottom where there is none.
#include <gtest/gtest.h>

#include <vector>

#include "page/StackingPlace.h"

namespace {

using page::StackedWindow;

constexpr std::uint32_t kPage = 1;

struct Case {
    const char* what;
    std::vector<StackedWindow> stack;
    std::uint32_t above;
    bool inPlace;
};

TEST(StackingPlaceTest, DirectlyAboveTheTopmostOtherDesktopWindow) {
    const Case cases[] = {
        {"alone", {{kPage, true}}, 0, true},
        {"not mapped yet", {{7, false}}, 0, false},
        {"nothing at all", {}, 0, false},
        {"at the bottom under normal windows", {{kPage, true}, {7, false}, {8, false}}, 0, true},
        {"above a normal window, no desktop", {{7, false}, {kPage, true}}, 0, false},
        {"under the desktop's window", {{kPage, true}, {5, true}, {7, false}}, 5, false},
        {"directly above the desktop's window", {{5, true}, {kPage, true}, {7, false}}, 5, true},
        {"above it, but over a normal window", {{5, true}, {7, false}, {kPage, true}}, 5, false},
        {"between two desktop windows", {{4, true}, {kPage, true}, {5, true}}, 5, false},
        {"above the topmost of two", {{4, true}, {5, true}, {kPage, true}, {7, false}}, 5, true},
        {"the desktop's window replaced, new one on top", {{5, true}, {kPage, true}, {6, true}}, 6, false},
        {"a desktop window but no page", {{5, true}, {7, false}}, 5, false},
        // One page window per monitor: they lie together where one would.
        {"above the desktop's window with another of ours", {{5, true}, {9, true, true}, {kPage, true}}, 5, true},
        {"ours below the desktop's window", {{9, true, true}, {5, true}, {kPage, true}}, 5, true},
        {"at the bottom with another of ours", {{9, true, true}, {kPage, true}, {7, false}}, 0, true},
        {"over a normal window above another of ours", {{9, true, true}, {7, false}, {kPage, true}}, 0, false},
    };
    for (const Case& c : cases) {
        const page::StackingPlace place = page::PlaceOfPage(c.stack, kPage);
        EXPECT_EQ(place.above, c.above) << c.what;
        EXPECT_EQ(place.inPlace, c.inPlace) << c.what;
    }
}

}  // namespace
