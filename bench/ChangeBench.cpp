// One change of wallpaper as the running program makes it on a bare X11 desktop: the picture
// measured, shrunk into conv.bmp when it is larger than the screen, and conv.bmp (or the
// picture itself) painted on the root window. The libraries stay loaded and their memory kept
// between changes, as in the program. Run on a private X server of the size to measure:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_change IMAGE [RUNS]
//
// Prints the best, the median and the worst change, and the time of each part.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/x11/X11RootDesktop.h"
#include "platform/x11/X11Screen.h"

namespace {

constexpr int kDefaultRuns = 9;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Print(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("  %-12s min %7.1f  median %7.1f  max %7.1f ms\n", what, values.front() * 1e3,
                values[values.size() / 2] * 1e3, values.back() * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s IMAGE [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string source = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultRuns;
    const std::string target =
        (std::filesystem::temp_directory_path() / "tavolin-change-bench.bmp").string();
    streamimage::StreamingImageLibrary images;
    x11::X11Screen screen;
    x11::X11RootDesktop desktop(images);
    std::vector<double> total, convert, paint;
    for (int i = 0; i <= runs; ++i) {
        const Clock::time_point start = Clock::now();
        const platform::ScreenSize area = screen.PrimarySize();
        const platform::ImageSize size = images.Measure(source);
        std::string shown = source;
        std::optional<platform::ConvertedPicture> picture;
        double converting = 0;
        if (size.width > area.width || size.height > area.height) {
            // The shrink keeps the proportions and fits both sides, as the program's does.
            const double scale = std::min(double(area.width) / size.width,
                                          double(area.height) / size.height);
            const int width = std::max(1, int(size.width * scale));
            const int height = std::max(1, int(size.height * scale));
            const Clock::time_point convertStart = Clock::now();
            auto converted = images.ConvertToBmp(source, width, height, target);
            if (!converted) {
                std::fprintf(stderr, "%s\n", converted.GetError().message.c_str());
                return 1;
            }
            converting = Since(convertStart);
            shown = target;
            picture = std::move(converted.Value());
        }
        const Clock::time_point paintStart = Clock::now();
        // As the program does: a picture it has just converted goes with its pixels.
        const base::Status set = picture ? desktop.SetConvertedWallpaper(shown, platform::Placement::Centered, *picture)
                                         : desktop.SetWallpaper(shown, platform::Placement::Centered);
        if (!set) {
            std::fprintf(stderr, "%s\n", set.GetError().message.c_str());
            return 1;
        }
        const double painting = Since(paintStart);
        if (i == 0) continue;  // the first change loads the libraries and fills the caches
        total.push_back(Since(start));
        convert.push_back(converting);
        paint.push_back(painting);
    }
    std::printf("%s, %d changes\n", std::filesystem::path(source).filename().c_str(), runs);
    Print("change", total);
    Print("conversion", convert);
    Print("painting", paint);
    std::filesystem::remove(target);
    return 0;
}
