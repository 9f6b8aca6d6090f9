// Start to wallpaper: how long the real program takes from its process start until the root
// window names a new wallpaper pixmap (_XROOTPMAP_ID changes), and its peak memory by then.
// Each run starts the executable afresh from a folder of its own, beside its Tavolin.ini and
// walllist.txt, as a user's start would; the window and the tray are left as the settings say.
// Run it on a private X server of the size to measure (the program paints the root window):
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_start TAVOLIN IMAGE [ENTRIES] [RUNS] [first|last]
//
// ENTRIES (default 1) makes the list that long: the image first (or last, the entry the start
// shows then being the last), the rest empty files beside it that the start-up still has to
// find on disk. Prints the best, the median and the worst run.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "RootWallpaper.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultRuns = 7;
constexpr double kGiveUpSeconds = 30;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TAVOLIN IMAGE [ENTRIES] [RUNS] [first|last]\n", argv[0]);
        return 2;
    }
    const int entries = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : kDefaultRuns;
    const bool last = argc > 5 && std::string(argv[5]) == "last";
    bench::WatchedRoot root;
    if (!root.Open()) return 1;

    const fs::path folder = bench::MakeProgramFolder(fs::absolute(argv[1]), fs::absolute(argv[2]), entries,
                                                     last ? bench::StartEntry::Last : bench::StartEntry::First);
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    std::vector<double> megabytes;
    for (int i = 0; i <= runs; ++i) {
        const bench::WallpaperRun run = bench::TimeToWallpaper(root, {(folder / "tavolin").string()},
                                                               bench::AfterWallpaper::Terminate, kGiveUpSeconds);
        if (!run.changed) {
            std::fprintf(stderr, "the wallpaper did not change within %.0f s\n", kGiveUpSeconds);
            fs::remove_all(folder);
            return 1;
        }
        if (i == 0) continue;  // the first run warms the file cache and the X server
        seconds.push_back(run.seconds);
        cpuSeconds.push_back(run.cpuSeconds);
        megabytes.push_back(double(run.peakKilobytes) / 1024.0);
    }
    std::printf("%s, %d entries (the start entry %s), %dx%d screen, %d runs\n", fs::path(argv[2]).filename().c_str(),
                entries, last ? "last" : "first", root.Width(), root.Height(), runs);
    bench::PrintSpread("start to wallpaper", seconds, "ms", 1e3);
    bench::PrintSpread("processor time by then", cpuSeconds, "ms", 1e3);
    bench::PrintSpread("peak memory", megabytes, "MB", 1);
    fs::remove_all(folder);
    return 0;
}
