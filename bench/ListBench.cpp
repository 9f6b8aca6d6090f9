// The wallpaper list at 100 000 entries: shuffling, sorting, registering a folder tree (against
// `find | sort` on the same tree), renewing it, and moving to the next wallpaper.

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TestApp.h"
#include "TestImages.h"
#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "watch/CRenewList.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& body) {
    auto start = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(const char* what, double seconds) { std::printf("%-58s %9.3f s\n", what, seconds); }

// 1000 folders of 100 image names each (empty files: only names matter to the list).
std::vector<std::string> MakeTree(const std::string& root, int folders, int perFolder) {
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
    std::string command = "find '" + root + "' -type f | sort > /dev/null";
    return Seconds([&] {
        if (std::system(command.c_str()) != 0) std::printf("find | sort failed\n");
    });
}

}  // namespace

int main() {
    testing_support::TestApp app;
    std::string root = app.Dir().File("walls");
    std::printf("Making 1000 folders x 100 files...\n");
    std::vector<std::string> paths = MakeTree(root, 1000, 100);
    app.Dir().Write("Tavolin.ini", "[MAIN]\r\nWallDir=" + root + "\r\n[OPTION]\r\nAddlistStyle=0\r\n");
    CWallpaperDlg& w = app.StartProgram();

    double reference = FindAndSort(root);
    double scan = Seconds([&] {
        w.m_listWall.ResetContent();
        w.ScanFolder("*.*", root, w.m_listWall);
    });
    Report("find DIR -type f | sort (100 000 files)", reference);
    Report("scan and sorted list of the same tree", scan);
    std::printf("%-58s %9.2f x\n", "  ratio to find | sort (aim: at most 2)", scan / reference);
    w.SaveList();

    Report("shuffle 100 000 entries and save the list", Seconds([&] { w.ShuffleList(); }));
    Report("sort 100 000 entries from the list file and save", Seconds([&] { w.SortList(); }));

    // 1000 files go, 1000 new ones come.
    for (int i = 0; i < 1000; ++i) fs::remove(paths[static_cast<size_t>(i) * 100]);
    for (int i = 0; i < 1000; ++i) std::ofstream(root + "/album" + std::to_string(i) + "/new" + std::to_string(i) + ".jpg").put('x');
    double renew = Seconds([&] {
        CRenewList renewal(w, nullptr);
        w.m_bBusy = true;  // silent, as at start
        renewal.DoModal();
        w.m_bBusy = false;
    });
    Report("renew 100 000 entries: 1000 added, 1000 removed", renew);
    std::printf("  entries after renewal: %d\n", w.m_listWall.GetCount());

    // Next on plain images: a short list of small pictures on a larger desktop.
    app.Screen().SetSize({1920, 1080});
    w.m_listWall.ResetContent();
    for (int i = 0; i < 10; ++i) {
        std::string image = app.Dir().File("plain" + std::to_string(i) + ".png");
        testing_support::MakeImage(image, 320, 240);
        w.m_listWall.InsertString(-1, image);
    }
    int nexts = 1000;
    double next = Seconds([&] {
        for (int i = 0; i < nexts; ++i) w.NextWallpaper();
    });
    std::printf("%-58s %9.1f us\n", "next wallpaper on a plain image (each)", next / nexts * 1e6);
    return 0;
}
