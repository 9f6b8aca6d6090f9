// The page program's processor time while it scrolls an oversized picture. Run under Xvfb at
// the screen size to measure, e.g.
//   QTWEBENGINE_DISABLE_SANDBOX=1 xvfb-run -a -s "-screen 0 1920x1080x24" bench/bench_page_cpu
// It writes wall.html for a 3000 x 2000 picture in the border-walk form for that screen (as
// the program does), shows it through the page desktop, lets the engine settle, then reports
// the CPU of the page program and its helper processes over several windows, in percent of
// one core.
#include <dirent.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/FileSystem.h"
#include "base/TextFile.h"
#include "compose/ScrollPage.h"
#include "platform/page/PageDesktop.h"

namespace {

constexpr int kWindows = 5;
constexpr std::chrono::seconds kWindow{10};
constexpr std::chrono::seconds kSettle{10};

std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::vector<pid_t> children;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return children;
    while (dirent* entry = readdir(dir)) {
        std::ifstream in(tasks + "/" + entry->d_name + "/children");
        pid_t child;
        while (in >> child) children.push_back(child);
    }
    closedir(dir);
    return children;
}

// User and system ticks of the process and all its descendants.
long long TreeTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long long ticks = 0;
    const size_t close = stat.rfind(')');
    if (close != std::string::npos) {
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14 || i == 15) ticks += std::stoll(field);
        }
    }
    for (pid_t child : ChildrenOf(pid)) ticks += TreeTicks(child);
    return ticks;
}

class NoDesktop : public platform::Desktop {
public:
    base::Status SetWallpaper(const std::string&, platform::Placement) override { return {}; }
};

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::cerr << "no X display\n";
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const int width = screen->width_in_pixels;
    const int height = screen->height_in_pixels;
    xcb_disconnect(connection);

    char folderTemplate[] = "/tmp/tavolin-page-bench-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    const std::string picture = folder + "/big.png";
    QImage image(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 255 / 2999, y * 255 / 1999, (x ^ y) & 0xff));
        }
    }
    image.save(QString::fromStdString(picture), "PNG");
    const std::string page = folder + "/wall.html";
    if (!base::ReplaceFile(page, *compose::ScrollPageText({3000, 2000}, {width, height}, picture))) {
        return 1;
    }

    NoDesktop none;
    page::PageDesktop desktop(none, base::JoinPath(base::ExecutableDirectory(), "../src/tavolin-page"),
                              page::PageSurface::DesktopWindow, page::ReportOnStandardError);
    if (!desktop.SetWallpaper(page, platform::Placement::Tiled)) return 1;
    const pid_t pid = desktop.PageProcessId();
    std::this_thread::sleep_for(kSettle);

    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    std::vector<double> percents;
    for (int i = 0; i < kWindows; ++i) {
        const long long before = TreeTicks(pid);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kWindow);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long long after = TreeTicks(pid);
        percents.push_back(100.0 * double(after - before) / ticksPerSecond / seconds);
        std::printf("%dx%d window %d: %.1f%% of one core\n", width, height, i + 1, percents.back());
    }
    std::sort(percents.begin(), percents.end());
    std::printf("%dx%d page program CPU: median %.1f%%, min %.1f%%, max %.1f%% of one core\n",
                width, height, percents[percents.size() / 2], percents.front(), percents.back());
    std::remove(page.c_str());
    std::remove(picture.c_str());
    rmdir(folder.c_str());
    return 0;
}
