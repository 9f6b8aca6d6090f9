#pragma once

#include <cstdint>
#include <vector>

namespace page {

// A window among the mapped top-level windows of the screen, as the stacking order lists it.
struct StackedWindow {
    std::uint32_t id = 0;
    bool isDesktop = false;  // of type _NET_WM_WINDOW_TYPE_DESKTOP
    bool ours = false;       // another page window of this program (one per monitor)
};

// Where the page window belongs: directly above the topmost desktop window of another
// program (the desktop's own, which draws the background and the icons), so that it covers
// that background and stays below every normal window; without such a window, at the bottom.
// The program's own page windows lie there together, in any order.
struct StackingPlace {
    std::uint32_t above = 0;  // the desktop window to go above; 0: the bottom
    bool inPlace = false;     // the page window is there already
};

// The place of `page` in `stack` (bottom first). A page window not in the stack (not mapped
// yet) is not in place.
StackingPlace PlaceOfPage(const std::vector<StackedWindow>& stack, std::uint32_t page);

}  // namespace page
