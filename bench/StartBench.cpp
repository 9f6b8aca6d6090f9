// Start to wallpaper: how long the real program takes from its process start until the root
// window names a new wallpaper pixmap (_XROOTPMAP_ID changes), and its peak memory by then.
// Each run starts the executable afresh from a folder of its own, beside its Tavolin.ini and
// walllist.txt, as a user's start would; the window and the tray are left as the settings say.
// Run it on a private X server of the size to measure (the program paints the root window):
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_start TAVOLIN IMAGE [ENTRIES] [RUNS]
//
// ENTRIES (default 1) makes the list that long: the image first, then empty files beside it
// that the start-up still has to find on disk. Prints the best, the median and the worst run.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultRuns = 7;
constexpr double kGiveUpSeconds = 30;

struct Run {
    double seconds = 0;
    double cpuSeconds = 0;  // the program's user and system time by then: what load disturbs least
    long peakKilobytes = 0;
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The program's folder: its own copy of the executable (the program keeps its files beside
// it), the settings and the list. Entries after the first are empty files in a subfolder.
fs::path MakeProgramFolder(const fs::path& executable, const fs::path& image, int entries) {
    const fs::path folder = fs::temp_directory_path() / ("tavolin-start-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "pictures");
    fs::copy_file(executable, folder / "tavolin");
    const fs::path first = folder / "pictures" / ("0" + image.extension().string());
    fs::copy_file(image, first);
    {
        std::ofstream ini(folder / "Tavolin.ini", std::ios::binary);
        ini << "[MAIN]\r\nWallDir=" << (folder / "pictures").string()
            << "\r\nwallNum=0\r\nSUBFOLDER=0\r\ninterval=0\r\n"
            << "[OPTION]\r\nWatchDir=1\r\nChangeOnStart=0\r\nToTaskTray=0\r\n";
    }
    std::ofstream list(folder / "walllist.txt", std::ios::binary);
    list << first.string() << "\r\n";
    for (int i = 1; i < entries; ++i) {
        const fs::path name = folder / "pictures" / (std::to_string(i) + ".jpg");
        std::ofstream{name};
        list << name.string() << "\r\n";
    }
    return folder;
}

// Starts the program and waits for the root's wallpaper to change, then ends the program.
bool StartOnce(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t rootPixmap,
               const fs::path& folder, Run& run) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const std::string program = (folder / "tavolin").string();
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) return false;
    bool changed = false;
    while (!changed) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection) != 0) break;
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
                kGiveUpSeconds) {
                break;
            }
            usleep(200);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            changed = notify->atom == rootPixmap && notify->window == root;
        }
        std::free(event);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return changed;
}

// Frees the wallpaper the run left (its owner retained it) and clears both properties, so runs
// neither pile up pixmaps in the server nor find one another's.
void ClearWallpaper(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t rootPixmap,
                    xcb_atom_t setRootPixmap) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 1, root, rootPixmap, XCB_ATOM_PIXMAP, 0, 1),
        nullptr);
    if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
        xcb_pixmap_t pixmap = XCB_NONE;
        std::memcpy(&pixmap, xcb_get_property_value(reply), 4);
        xcb_kill_client(connection, pixmap);
    }
    std::free(reply);
    xcb_delete_property(connection, root, setRootPixmap);
    // After a round trip, the errors of a pixmap already gone and the notices of the cleared
    // properties are all in the queue, to be dropped before the next run watches it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
}

void Print(const char* what, std::vector<double> values, const char* unit, double scale) {
    std::sort(values.begin(), values.end());
    std::printf("  %-22s min %8.1f  median %8.1f  max %8.1f %s\n", what, values.front() * scale,
                values[values.size() / 2] * scale, values.back() * scale, unit);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TAVOLIN IMAGE [ENTRIES] [RUNS]\n", argv[0]);
        return 2;
    }
    const int entries = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : kDefaultRuns;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "no X server: run under xvfb-run\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, mask);
    const xcb_atom_t rootPixmap = Atom(connection, "_XROOTPMAP_ID");
    const xcb_atom_t setRootPixmap = Atom(connection, "ESETROOT_PMAP_ID");

    const fs::path folder = MakeProgramFolder(fs::absolute(argv[1]), fs::absolute(argv[2]), entries);
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    std::vector<double> megabytes;
    for (int i = 0; i <= runs; ++i) {
        Run run;
        const bool changed = StartOnce(connection, screen->root, rootPixmap, folder, run);
        ClearWallpaper(connection, screen->root, rootPixmap, setRootPixmap);
        if (!changed) {
            std::fprintf(stderr, "the wallpaper did not change within %.0f s\n", kGiveUpSeconds);
            fs::remove_all(folder);
            return 1;
        }
        if (i == 0) continue;  // the first run warms the file cache and the X server
        seconds.push_back(run.seconds);
        cpuSeconds.push_back(run.cpuSeconds);
        megabytes.push_back(double(run.peakKilobytes) / 1024.0);
    }
    std::printf("%s, %d entries, %dx%d screen, %d runs\n", fs::path(argv[2]).filename().c_str(),
                entries, screen->width_in_pixels, screen->height_in_pixels, runs);
    Print("start to wallpaper", seconds, "ms", 1e3);
    Print("processor time by then", cpuSeconds, "ms", 1e3);
    Print("peak memory", megabytes, "MB", 1);
    fs::remove_all(folder);
    xcb_disconnect(connection);
    return 0;
}
