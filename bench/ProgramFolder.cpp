/*
 * Builds a throwaway folder for one start of the program: its own copy of the executable, a
 * Tavolin.ini that points WallDir at a pictures subfolder and wallNum at the start entry, and a
 * walllist.txt naming every picture in order. Only the start entry is a copy of the real image;
 * every other entry is an empty .jpg.
 */
#include "ProgramFolder.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace bench {

fs::path MakeProgramFolder(const fs::path& executable, const fs::path& image, int entries, StartEntry start) {
    // Named by process id and image stem, e.g. pid 4242 with sunset.png gives
    // tavolin-start-4242-sunset under the temp directory, so images with different stems do not
    // share a folder.
    const fs::path folder =
        fs::temp_directory_path() / ("tavolin-start-" + std::to_string(getpid()) + "-" + image.stem().string());
    // Cleared first because copy_file fails by default when the target already exists, as it would
    // after an interrupted earlier run.
    fs::remove_all(folder);
    fs::create_directories(folder / "pictures");
    fs::copy_file(executable, folder / "tavolin");
    // First gives 0, Last gives entries - 1; e.g. 5 entries with Last starts at index 4.
    const int startIndex = start == StartEntry::First ? 0 : entries - 1;
    {
        // The enclosing braces close and flush Tavolin.ini before the list is written.
        std::ofstream ini(folder / "Tavolin.ini", std::ios::binary);
        ini << "[MAIN]\r\nWallDir=" << (folder / "pictures").string() << "\r\nwallNum=" << startIndex
            << "\r\nSUBFOLDER=0\r\ninterval=0\r\n"
            << "[OPTION]\r\nWatchDir=1\r\nChangeOnStart=0\r\nToTaskTray=0\r\n";
    }
    std::ofstream list(folder / "walllist.txt", std::ios::binary);
    for (int i = 0; i < entries; ++i) {
        if (i == startIndex) {
            // The start entry keeps the image's own extension, e.g. index 0 with a .png gives
            // pictures/0.png.
            const fs::path picture = folder / "pictures" / (std::to_string(i) + image.extension().string());
            fs::copy_file(image, picture);
            list << picture.string() << "\r\n";
            continue;
        }
        const fs::path name = folder / "pictures" / (std::to_string(i) + ".jpg");
        std::ofstream{name};
        list << name.string() << "\r\n";
    }
    return folder;
}

}  // namespace bench
