#include "page/StackingPlace.h"

#include <algorithm>

namespace page {

StackingPlace PlaceOfPage(const std::vector<StackedWindow>& stack, std::uint32_t page) {
    const auto isOurs = [page](const StackedWindow& window) { return window.id == page || window.ours; };
    const auto isOtherDesktop = [&](const StackedWindow& window) { return window.isDesktop && !isOurs(window); };
    StackingPlace place;
    const auto topDesktop = std::find_if(stack.rbegin(), stack.rend(), isOtherDesktop);
    if (topDesktop != stack.rend()) place.above = topDesktop->id;
    // From the bottom, or directly above the desktop's window, up through our own windows.
    for (auto window = topDesktop == stack.rend() ? stack.begin() : topDesktop.base();
         window != stack.end() && isOurs(*window); ++window) {
        if (window->id == page) place.inPlace = true;
    }
    return place;
}

}  // namespace page
