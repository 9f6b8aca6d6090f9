// Any bytes as walllist.txt: the lines read a few bytes at a time, as the list loader reads
// them, are the lines read in one go.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzScratch.h"
#include "base/TextFile.h"

namespace {

std::vector<std::string> LinesInReadsOf(const std::string& path, std::size_t chunk) {
    std::vector<std::string> lines;
    (void)base::ForEachLineOfFile(path, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    }, chunk);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the size of the reads, so that every cut of a line end, a CR LF or
    // a byte-order mark between two reads comes up.
    const std::size_t chunk = 1 + data[0] % 7;
    const std::string path = fuzz::WriteScratchFile("walllist.txt", data + 1, size - 1);
    const base::Result<std::vector<std::string>> whole = base::ReadLines(path);
    if (!whole) return 0;
    if (LinesInReadsOf(path, chunk) != whole.Value()) fuzz::PropertyBroken("lines read in pieces differ");
    return 0;
}
