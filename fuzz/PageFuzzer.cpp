// Any file name as the picture of a scrolling page: the page written for it names exactly
// that file when read back, so no name can point the page elsewhere or add to its markup.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "compose/ScrollPage.h"
#include "platform/page/PageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    // The picture's size and the desktop's, small numbers from the first bytes.
    const compose::Size image{1 + data[0] % 64, 1 + data[1] % 64};
    const compose::Size desktop{1 + data[2] % 64, 1 + data[3] % 64};
    std::string name;
    for (std::size_t i = 4; i < size; ++i) {
        if (data[i] != '\0' && data[i] != '/') name.push_back(char(data[i]));  // one name, no folders
    }
    if (name.empty() || name == "." || name == "..") return 0;
    const std::string folder = "/home/u/壁紙 #1";
    const std::string picture = folder + "/" + name;
    const std::optional<std::string> page = compose::ScrollPageText(image, desktop, picture);
    if (!page) return 0;  // the picture fits the desktop: no page
    if (page::PageBackgroundImage(*page, folder) != picture) fuzz::PropertyBroken("the page names another picture");
    return 0;
}
