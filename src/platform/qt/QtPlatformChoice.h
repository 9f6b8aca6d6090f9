#pragma once

#include <string>

namespace qtview {

// What decides the Qt platform the windows run on, as this run finds it.
struct QtPlatformFacts {
    std::string asked;           // QT_QPA_PLATFORM
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string display;         // DISPLAY
    bool waylandInstalled = false;  // Qt's Wayland platform plugin is there
};

struct QtPlatformChoice {
    // The platform list to hand Qt (as QT_QPA_PLATFORM takes it); empty: the user's own.
    std::string platform;
    // Whether Qt tries the X server first, so the display is worth checking before.
    bool x11First = false;
    // A line for the user when the windows cannot run as they could; empty otherwise.
    std::string note;
    // False when no platform Qt has can show the windows here; the note says why.
    bool possible = true;
};

// The user's QT_QPA_PLATFORM holds. Otherwise, where a Wayland compositor runs and Qt's
// Wayland platform is installed, the windows are native Wayland windows (with the X server, if
// any, as the fallback when the compositor refuses); otherwise they run on the X server. Qt's
// own guess differs between its versions (some take XWayland on GNOME), and the screen and the
// hot keys must follow the choice, so it is made here.
QtPlatformChoice ChooseQtPlatform(const QtPlatformFacts& facts);

// Whether Qt finds its Wayland platform plugin. Callable before the application object.
bool WaylandPlatformInstalled();

// Whether the application's windows run as a Wayland client. After the application object.
bool RunsOnWayland();

}  // namespace qtview
