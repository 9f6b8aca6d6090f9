#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <string>
#include <vector>

namespace bench {

// The root window of a private X server, watched for a new wallpaper: a program has set one
// when _XROOTPMAP_ID changes, which every setter of the field does (this program, xwallpaper,
// feh, hsetroot).
class WatchedRoot {
public:
    // Connects to $DISPLAY; false (with a message) when there is no X server.
    bool Open();
    ~WatchedRoot();

    int Width() const { return m_screen->width_in_pixels; }
    int Height() const { return m_screen->height_in_pixels; }

    // Frees the wallpaper a run left (its owner retained it) and clears both properties, so runs
    // neither pile up pixmaps in the server nor find one another's.
    void ClearWallpaper();

    // True once the root names a new wallpaper, false after `giveUpSeconds`.
    bool WaitForNewWallpaper(double giveUpSeconds);

private:
    xcb_atom_t Atom(const char* name);

    xcb_connection_t* m_connection = nullptr;
    const xcb_screen_t* m_screen = nullptr;
    xcb_atom_t m_rootPixmap = XCB_ATOM_NONE;
    xcb_atom_t m_setRootPixmap = XCB_ATOM_NONE;
};

// One program run until the root showed its wallpaper: the time from fork until then, and the
// program's processor time and peak memory by the time it ended.
struct WallpaperRun {
    bool changed = false;
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time: what a busy machine disturbs least
    long peakKilobytes = 0;
};

// How a program ends once its wallpaper shows: a one-shot setter ends by itself; a program
// that keeps running (ours) is asked to end.
enum class AfterWallpaper { WaitForExit, Terminate };

// Starts `arguments` (no shell, its output discarded) and times it to its wallpaper; the root is
// cleared afterwards.
WallpaperRun TimeToWallpaper(WatchedRoot& root, const std::vector<std::string>& arguments, AfterWallpaper after,
                             double giveUpSeconds);

// min, median and max of the values times `scale`, on one line after `what`.
void PrintSpread(const char* what, std::vector<double> values, const char* unit, double scale);
double Median(std::vector<double> values);

}  // namespace bench
