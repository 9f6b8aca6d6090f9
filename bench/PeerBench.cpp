// Start to wallpaper beside the one-shot setters of the field: this program and xwallpaper,
// feh and hsetroot, each timed the same way (from fork until the root window's _XROOTPMAP_ID
// names a new wallpaper), in rounds that take the tools in a rotated order, so that a busy
// moment of the machine falls on each alike. Run on a private X server of the size to measure:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_peers TAVOLIN ROUNDS IMAGE...
//
// For each image: each tool's best, median and worst time, processor time and peak memory,
// and the ratio of this program's median to the fastest peer's. A tool not installed is
// skipped with a message. bench/peers.sh installs the tools and makes the usual pictures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ProgramFolder.h"
#include "RootWallpaper.h"

namespace fs = std::filesystem;

namespace {

constexpr double kGiveUpSeconds = 60;

struct Tool {
    std::string name;
    std::function<std::vector<std::string>(const fs::path& image)> command;
    bench::AfterWallpaper after;
    std::vector<double> seconds, cpuSeconds, megabytes;
};

std::vector<Tool> Peers() {
    std::vector<Tool> peers;
    const std::string xwallpaper = bench::FindProgram("xwallpaper");
    const std::string feh = bench::FindProgram("feh");
    const std::string hsetroot = bench::FindProgram("hsetroot");
    const auto wait = bench::AfterWallpaper::WaitForExit;
    if (!xwallpaper.empty()) {
        peers.push_back({"xwallpaper --zoom",
                         [=](const fs::path& image) { return std::vector<std::string>{xwallpaper, "--zoom", image}; },
                         wait, {}, {}, {}});
    }
    if (!feh.empty()) {
        peers.push_back({"feh --bg-fill",
                         [=](const fs::path& image) {
                             return std::vector<std::string>{feh, "--no-fehbg", "--bg-fill", image};
                         },
                         wait, {}, {}, {}});
    }
    if (!hsetroot.empty()) {
        peers.push_back({"hsetroot -fill",
                         [=](const fs::path& image) { return std::vector<std::string>{hsetroot, "-fill", image}; },
                         wait, {}, {}, {}});
    }
    for (const char* name : {"xwallpaper", "feh", "hsetroot"}) {
        if (bench::FindProgram(name).empty()) std::fprintf(stderr, "%s is not installed: skipped\n", name);
    }
    return peers;
}

// One image: every tool once per round, the first round a warm-up that is not counted.
bool MeasureImage(bench::WatchedRoot& root, std::vector<Tool>& tools, const fs::path& image, int rounds) {
    for (int round = 0; round <= rounds; ++round) {
        for (std::size_t i = 0; i < tools.size(); ++i) {
            Tool& tool = tools[(i + std::size_t(round)) % tools.size()];
            const bench::WallpaperRun run =
                bench::TimeToWallpaper(root, tool.command(image), tool.after, kGiveUpSeconds);
            if (!run.changed) {
                std::fprintf(stderr, "%s did not set %s within %.0f s\n", tool.name.c_str(), image.c_str(),
                             kGiveUpSeconds);
                return false;
            }
            if (round == 0) continue;
            tool.seconds.push_back(run.seconds);
            tool.cpuSeconds.push_back(run.cpuSeconds);
            tool.megabytes.push_back(double(run.peakKilobytes) / 1024.0);
        }
    }
    return true;
}

void Report(const std::vector<Tool>& tools, const fs::path& image, int rounds, const bench::WatchedRoot& root) {
    std::printf("%s, %dx%d screen, %d rounds\n", image.filename().c_str(), root.Width(), root.Height(), rounds);
    double fastestPeer = std::numeric_limits<double>::max();
    double fastestPeerCpu = 0;
    for (const Tool& tool : tools) {
        std::printf(" %s\n", tool.name.c_str());
        bench::PrintSpread("start to wallpaper", tool.seconds, "ms", 1e3);
        bench::PrintSpread("processor time", tool.cpuSeconds, "ms", 1e3);
        bench::PrintSpread("peak memory", tool.megabytes, "MB", 1);
        if (&tool != &tools.front() && bench::Median(tool.seconds) < fastestPeer) {
            fastestPeer = bench::Median(tool.seconds);
            fastestPeerCpu = bench::Median(tool.cpuSeconds);
        }
    }
    if (tools.size() < 2) return;
    const Tool& ours = tools.front();
    std::printf(" ratio of medians, Tavolin to the fastest peer: %.2f (processor %.2f)\n",
                bench::Median(ours.seconds) / fastestPeer, bench::Median(ours.cpuSeconds) / fastestPeerCpu);
    // For bench/peers.sh, which sets the in-program change beside the fastest peer's whole run.
    std::printf(" fastest peer median ms: %.1f\n", fastestPeer * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TAVOLIN ROUNDS IMAGE...\n", argv[0]);
        return 2;
    }
    const fs::path tavolin = fs::absolute(argv[1]);
    const int rounds = std::max(1, std::atoi(argv[2]));
    bench::WatchedRoot root;
    if (!root.Open()) return 1;
    const std::vector<Tool> peers = Peers();
    for (int i = 3; i < argc; ++i) {
        const fs::path image = fs::absolute(argv[i]);
        // This program starts from a folder of its own with the image as its one entry; the
        // peers are given the same picture.
        const fs::path folder = bench::MakeProgramFolder(tavolin, image, 1);
        std::vector<Tool> tools{{"Tavolin",
                                 [folder](const fs::path&) { return std::vector<std::string>{(folder / "tavolin").string()}; },
                                 bench::AfterWallpaper::Terminate, {}, {}, {}}};
        tools.insert(tools.end(), peers.begin(), peers.end());
        const bool measured = MeasureImage(root, tools, image, rounds);
        fs::remove_all(folder);
        if (!measured) return 1;
        Report(tools, image, rounds, root);
    }
    return 0;
}
