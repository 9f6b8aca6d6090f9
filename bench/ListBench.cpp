// The wallpaper list at 100 000 entries: shuffling, sorting, registering a folder tree (against
// `find | sort` on the same tree), renewing it, moving to the next wallpaper, and the folder
// watcher taking in a copy of 10 000 images (and their deletion) on inotify.

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestApp.h"
#include "TestImages.h"
#include "app/CWallpaperApp.h"
#include "base/IniFile.h"
#include "mainwnd/CWallpaperDlg.h"
#include "wallist/FolderScan.h"
#include "watch/ListRenewal.h"
#include "platform/linux/InotifyWatch.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Uses the steady clock so adjustments of the system clock during a run do not distort the elapsed
// time.
double Seconds(const std::function<void()>& body) {
    auto start = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A label 58 columns wide and a 9-wide figure keep every result line aligned with the ratio and
// per-call lines that use the same widths.
void Report(const char* what, double seconds) { std::printf("%-58s %9.3f s\n", what, seconds); }

// 1000 folders of 100 image names each (empty files: only names matter to the list).
std::vector<std::string> MakeTree(const std::string& root, int folders, int perFolder) {
    // Paths come back folder by folder in creation order, so paths[f * perFolder + i] is file i of
    // album f; odd i gets .jpg, even .png, e.g. i = 3 gives photo3.jpg.
    std::vector<std::string> paths;
    for (int f = 0; f < folders; ++f) {
        std::string folder = root + "/album" + std::to_string(f);
        fs::create_directories(folder);
        for (int i = 0; i < perFolder; ++i) {
            std::string path = folder + "/photo" + std::to_string(i) + (i % 2 ? ".jpg" : ".png");
            std::ofstream(path).put('x');
            paths.push_back(path);
        }
    }
    return paths;
}

double FindAndSort(const std::string& root) {
    // Output goes to /dev/null, so the time covers the traversal and the sort and not the
    // printing.
    std::string command = "find '" + root + "' -type f | sort > /dev/null";
    return Seconds([&] {
        // A failing command is reported only; its time is still returned.
        if (std::system(command.c_str()) != 0) std::printf("find | sort failed\n");
    });
}

// RUSAGE_SELF adds up all threads of this process but not child processes; the difference of two
// calls is the CPU spent in between.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void ListOperations();
void WatchedBurst();

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each result as soon as it is known
    ListOperations();
    WatchedBurst();
    return 0;
}

namespace {

void ListOperations() {
    testing_support::TestApp app;
    std::string root = app.Dir().File("walls");
    std::printf("Making 1000 folders x 100 files...\n");
    std::vector<std::string> paths = MakeTree(root, 1000, 100);
    app.Dir().Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + root + "\r\n[OPTION]\r\nAddlistStyle=0\r\n");
    CWallpaperDlg& w = app.StartProgram();
    wallist::WallpaperList& list = app.App().List();

    // The reference runs first, then the scan reads the same 100 000 files.
    double reference = FindAndSort(root);
    // Rebuild replaces the list's contents with the scan result, so the timing covers both finding
    // and building.
    double scan = Seconds([&] { list.Rebuild(wallist::ScanFolder(root, true, app.App().Settings().EnabledFileTypes())); });
    Report("find DIR -type f | sort (100 000 files)", reference);
    Report("scan and sorted list of the same tree", scan);
    // Above 1 means the scan is slower, e.g. 0.5 s for find and 0.8 s for the scan prints 1.60 x.
    std::printf("%-58s %9.2f x\n", "  ratio to find | sort (aim: at most 2)", scan / reference);
    (void)list.SaveList();

    // The sort that follows starts from the shuffled list and file that this step leaves.
    Report("shuffle 100 000 entries and save the list", Seconds([&] { w.ShuffleList(); }));
    Report("sort 100 000 entries from the list file and save", Seconds([&] { w.SortList(); }));

    // 1000 files go, 1000 new ones come.
    for (int i = 0; i < 1000; ++i) fs::remove(paths[static_cast<size_t>(i) * 100]);
    // One new file per folder, so the expected count after renewal stays at 100 000.
    for (int i = 0; i < 1000; ++i) std::ofstream(root + "/album" + std::to_string(i) + "/new" + std::to_string(i) + ".jpg").put('x');
    // Renewal and saving are timed together; the statuses they return are not checked.
    double renew = Seconds([&] {
        (void)watch::RenewList(list, app.App().Settings());
        (void)list.SaveList();
    });
    Report("renew 100 000 entries: 1000 added, 1000 removed", renew);
    std::printf("  entries after renewal: %d\n", list.Count());

    // Next on plain images: a short list of small pictures on a larger desktop.
    app.Screen().SetSize({1920, 1080});
    std::vector<std::string> images;
    for (int i = 0; i < 10; ++i) {
        images.push_back(app.Dir().File("plain" + std::to_string(i) + ".png"));
        testing_support::MakeImage(images.back(), 320, 240);
    }
    // The 100 000 entries are replaced by the 10 plain images, so the loop cycles through a short
    // list.
    list.Rebuild(images);
    int nexts = 1000;
    double next = Seconds([&] {
        for (int i = 0; i < nexts; ++i) w.NextWallpaper();
    });
    // Each call's share in microseconds, e.g. 0.25 s for 1000 calls prints 250.0 us.
    std::printf("%-58s %9.1f us\n", "next wallpaper on a plain image (each)", next / nexts * 1e6);
}

// Counts how often walllist.txt is replaced in the program's directory.
class ListFileRewrites {
public:
    // Non-blocking, so Take's read returns once the queue is empty instead of waiting; the two
    // events cover a file renamed into the directory and one written in place.
    explicit ListFileRewrites(const std::string& directory) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(m_fd, directory.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~ListFileRewrites() { close(m_fd); }
    int Take() {
        int count = 0;
        // Aligned for inotify_event so each event header can be read in place from the buffer.
        alignas(inotify_event) char buffer[64 * 1024];
        // Reads until the queue is empty; a single read can hold many events.
        for (ssize_t length; (length = read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t offset = 0; offset < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                // Only events about a directory entry carry a name; the name is NUL-padded, so the
                // string stops at its end.
                if (event->len > 0 && std::string(event->name) == "walllist.txt") ++count;
                // Each record is the fixed header followed by len bytes of name.
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    }

private:
    int m_fd;
};

// Runs the shell command on another thread while the UI thread keeps handling the watcher's
// batches until the list holds `entries`; prints when the command ended, when the list, the
// count and the file were complete, and the process's CPU time for it all.
void Burst(testing_support::TestApp& app, ListFileRewrites& rewrites, const char* what,
           const std::string& command, int entries, double rewriteCpu) {
    // Discards events from earlier bursts and saves, so the count covers only this burst.
    rewrites.Take();
    double cpuBefore = ProcessCpuSeconds();
    auto start = Clock::now();
    // Written by the copier thread and read by the pump's predicate on this thread, hence atomic.
    std::atomic<bool> done = false;
    // Set before done turns true and read only after join.
    Clock::time_point commandEnd;
    std::thread copier([&] {
        if (std::system(command.c_str()) != 0) std::printf("command failed: %s\n", command.c_str());
        commandEnd = Clock::now();
        done = true;
    });
    // Both conditions must hold: the command has finished and the list has reached the expected
    // size.
    app.PumpUntil([&] { return done && app.App().List().Count() == entries; }, std::chrono::seconds(120));
    auto settled = Clock::now();
    copier.join();
    // Child processes of system() are outside RUSAGE_SELF, so this is the program's own CPU for
    // handling the burst.
    double cpu = ProcessCpuSeconds() - cpuBefore;
    // -1 when the key is missing.
    int wallSum = base::IniFile(app.Dir().File("Tavolin.ini")).GetInt("MAIN", "wallSum", -1);
    std::ifstream file(app.Dir().File("walllist.txt"));
    int lines = 0;
    for (std::string line; std::getline(file, line);) ++lines;
    // CPU is also shown in units of one full list rewrite, e.g. 0.6 s with 0.2 s per rewrite
    // prints 3.0.
    std::printf("  %s: command %.3f s, list complete %.3f s after its end, CPU %.3f s (%.1f rewrites), "
                "%d list file writes; wallSum %d, %d lines\n",
                what, std::chrono::duration<double>(commandEnd - start).count(),
                std::chrono::duration<double>(settled - commandEnd).count(), cpu, cpu / rewriteCpu, rewrites.Take(), wallSum,
                lines);
}

void WatchedBurst() {
    linuxfs::InotifyWatchFactory inotify;
    // The real inotify factory makes the watcher react to the actual file changes.
    testing_support::TestApp app(&inotify);
    std::string root = app.Dir().File("walls");
    std::printf("Watched folder: making 1000 folders x 100 files and 10 000 images to copy...\n");
    std::vector<std::string> paths = MakeTree(root, 1000, 100);
    std::string list;
    // The list file starts with all 100 000 tree paths, one per CRLF-ended line.
    for (const std::string& path : paths) list += path + "\r\n";
    app.Dir().Write("walllist.txt", list);
    std::string staging = app.Dir().File("staging");
    fs::create_directories(staging);
    // Staging is a sibling of walls, so creating the copy sources does not reach the watched
    // folder.
    for (int i = 0; i < 10000; ++i) std::ofstream(staging + "/burst" + std::to_string(i) + ".jpg").put('x');
    app.Dir().Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + root + "\r\nSUBFOLDER=1\r\n[OPTION]\r\nWatchDir=1\r\n");
    app.StartProgram();

    std::vector<double> rewrites;
    // Five timed saves; the median (index 2 once sorted) keeps one outlier from setting the unit.
    for (int i = 0; i < 5; ++i) {
        double before = ProcessCpuSeconds();
        (void)app.App().List().SaveList();
        rewrites.push_back(ProcessCpuSeconds() - before);
    }
    std::sort(rewrites.begin(), rewrites.end());
    double rewriteCpu = rewrites[rewrites.size() / 2];
    std::printf("%-58s %9.3f s\n", "one rewrite of walllist.txt, 100 000 entries (CPU)", rewriteCpu);

    // Watches the program's directory, where walllist.txt is replaced.
    ListFileRewrites counter(app.Dir().Path());
    // The shell expands the glob; the delete takes only top-level burst files, so the album files
    // stay.
    std::string copy = "cp -t '" + root + "' '" + staging + "'/*";
    std::string remove = "find '" + root + "' -maxdepth 1 -name 'burst*' -delete";
    for (int round = 1; round <= 3; ++round) {
        std::printf("round %d (10 000 images into a watched list of 100 000, added at random places):\n", round);
        // 100 000 plus 10 000 copied gives 110 000; the delete brings it back to 100 000.
        Burst(app, counter, "copy  ", copy, 110000, rewriteCpu);
        Burst(app, counter, "delete", remove, 100000, rewriteCpu);
    }
    // Sorted insertion has no one-pass form: each new entry is placed by its own search.
    app.App().Settings().AddlistStyle = 0;
    std::printf("10 000 images into the same list, added sorted:\n");
    Burst(app, counter, "copy  ", copy, 110000, rewriteCpu);
    Burst(app, counter, "delete", remove, 100000, rewriteCpu);
}

}  // namespace
