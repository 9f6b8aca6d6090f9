/*
 * Watches the root window of an X server for a newly named wallpaper pixmap and times programs
 * until one appears. WatchedRoot::Open connects, subscribes to property changes on the root and
 * interns both pixmap atoms; every other member uses the connection and screen it stores, so Open
 * must succeed first. TimeToWallpaper forks the program, waits through WaitForNewWallpaper, reaps
 * the child for its resource usage and then calls ClearWallpaper, so each run starts from an empty
 * root. Median and PrintSpread summarize the collected runs.
 */
#include "RootWallpaper.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

bool WatchedRoot::Open() {
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection) != 0) {
        std::fprintf(stderr, "no X server: run under xvfb-run\n");
        return false;
    }
    m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const std::uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
    // Without this subscription no PropertyNotify reaches the connection and WaitForNewWallpaper
    // could only time out.
    xcb_change_window_attributes(m_connection, m_screen->root, XCB_CW_EVENT_MASK, mask);
    m_rootPixmap = Atom("_XROOTPMAP_ID");
    m_setRootPixmap = Atom("ESETROOT_PMAP_ID");
    return true;
}

WatchedRoot::~WatchedRoot() {
    if (m_connection != nullptr) xcb_disconnect(m_connection);
}

xcb_atom_t WatchedRoot::Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    // A failed intern yields XCB_ATOM_NONE instead of an error.
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void WatchedRoot::ClearWallpaper() {
    const xcb_window_t root = m_screen->root;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 1, root, m_rootPixmap, XCB_ATOM_PIXMAP, 0, 1), nullptr);
    // Only a 4-byte value is one pixmap id; anything else leaves nothing to free.
    if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
        xcb_pixmap_t pixmap = XCB_NONE;
        std::memcpy(&pixmap, xcb_get_property_value(reply), 4);
        // KillClient on a resource id frees every resource of the client that created it,
        // including the retained pixmap a finished setter left behind.
        xcb_kill_client(m_connection, pixmap);
    }
    std::free(reply);
    xcb_delete_property(m_connection, root, m_setRootPixmap);
    // After a round trip, the errors of a pixmap already gone and the notices of the cleared
    // properties are all in the queue, to be dropped before the next run watches it.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) std::free(event);
}

bool WatchedRoot::WaitForNewWallpaper(double giveUpSeconds) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(m_connection) != 0) return false;
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > giveUpSeconds) {
                return false;
            }
            // Polling with a 200 us sleep keeps the added delay to the measured time small without
            // a busy loop.
            usleep(200);
            continue;
        }
        bool changed = false;
        // The top bit marks events sent through SendEvent; masking it lets those count as property
        // notices too.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            // Only a new value on the root's _XROOTPMAP_ID counts; the deletions ClearWallpaper
            // causes arrive as PROPERTY_DELETE and are skipped.
            changed = notify->atom == m_rootPixmap && notify->window == m_screen->root &&
                      notify->state == XCB_PROPERTY_NEW_VALUE;
        }
        std::free(event);
        if (changed) return true;
    }
}

WallpaperRun TimeToWallpaper(WatchedRoot& root, const std::vector<std::string>& arguments, AfterWallpaper after,
                             double giveUpSeconds) {
    WallpaperRun run;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Timing starts before fork, so process creation and exec are part of the measured time.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // What the tools print is not measured and would bury the figures.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        // Reached only when exec fails; the parent then waits until giveUpSeconds.
        _exit(127);
    }
    // A failed fork returns a run with changed false and all figures zero.
    if (child < 0) return run;
    run.changed = root.WaitForNewWallpaper(giveUpSeconds);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A program that did not set the wallpaper is also terminated, so wait4 below does not block
    // on it.
    if (after == AfterWallpaper::Terminate || !run.changed) kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    // wait4 reports the child's own usage; ru_maxrss is in kilobytes on Linux.
    wait4(child, &status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    // Cleared after every run, whether or not the wallpaper changed.
    root.ClearWallpaper();
    return run;
}

// An empty set gives 0, so Report can divide by it without reading past the end.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For an even count this is the upper middle, e.g. 4 sorted values give index 2.
    return values[values.size() / 2];
}

void PrintSpread(const char* what, std::vector<double> values, const char* unit, double scale) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    std::printf("  %-22s min %8.1f  median %8.1f  max %8.1f %s\n", what, values.front() * scale,
                values[values.size() / 2] * scale, values.back() * scale, unit);
}

}  // namespace bench
