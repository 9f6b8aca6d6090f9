// Writes the crafted picture files into the folder given, one file each.
#include <cstdio>
#include <fstream>
#include <string>

#include "CraftedFiles.h"

using namespace testing_support;

// Returns 2 when the argument count is wrong, 1 at the first file that cannot be written (files
// already written stay in place), and 0 once all six are written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"rle8-runs.bmp", BmpRunningPastItsRows(RunLengthCoding::Eight, PastTheRow::Runs, 4, 1)},
        {"rle4-runs.bmp", BmpRunningPastItsRows(RunLengthCoding::Four, PastTheRow::Runs, 4, 1)},
        {"rle8-jumps.bmp", BmpRunningPastItsRows(RunLengthCoding::Eight, PastTheRow::Jumps, 4, 1)},
        {"rle4-jumps.bmp", BmpRunningPastItsRows(RunLengthCoding::Four, PastTheRow::Jumps, 4, 1)},
        {"huge-text-chunk.png", PngWithAHugeTextChunk()},
        {"frame-claims.gif", GifFrameClaiming(60000, 60000)},
    };
    for (const auto& file : files) {
        // trunc replaces a file left by an earlier run instead of adding to it. The folder must
        // already exist, because nothing here creates it.
        std::ofstream out(folder + "/" + file.name, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), std::streamsize(file.bytes.size()));
        // A failed open leaves the stream failed, so this one check covers both the open and the
        // write.
        if (!out.flush()) {
            std::perror((folder + "/" + file.name).c_str());
            return 1;
        }
    }
    return 0;
}
