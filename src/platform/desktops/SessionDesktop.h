#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/Desktop.h"
#include "platform/ImageLibrary.h"

namespace desktops {

enum class DesktopKind { Gnome, Cinnamon, Mate, Xfce, Kde, Lxqt, Sway, X11Root, None };

// What the session says about itself: the environment variables the choice reads, empty when
// unset.
struct SessionEnvironment {
    std::string forced;             // TAVOLIN_DESKTOP
    std::string currentDesktop;     // XDG_CURRENT_DESKTOP
    std::string swaySocket;         // SWAYSOCK
    std::string desktopSession;     // DESKTOP_SESSION
    std::string kdeSessionVersion;  // KDE_SESSION_VERSION
    std::string sessionType;        // XDG_SESSION_TYPE
    bool withoutX11 = false;        // DISPLAY is unset: no X server to paint the root window of
};

struct DesktopChoice {
    DesktopKind kind = DesktopKind::X11Root;
    std::string decidedBy;  // the variable that decided, as NAME=value; empty when none did
    std::string note;       // a line for the user when the choice may not be what they want
};

// The desktop whose wallpaper setting to use. TAVOLIN_DESKTOP (gnome, cinnamon, mate, xfce,
// kde, lxqt, sway or x11, any case) decides when it names one; otherwise the first entry of
// XDG_CURRENT_DESKTOP that names a known desktop, then SWAYSOCK, DESKTOP_SESSION and
// KDE_SESSION_VERSION; otherwise the X11 root window, or none where no X server is there.
DesktopChoice ChooseDesktop(const SessionEnvironment& session);

SessionEnvironment ReadSessionEnvironment();
const char* DesktopName(DesktopKind kind);
// `images` decodes the pictures of the desktops that paint them themselves or compose them;
// `spannedFile` is where a desktop that spans one picture across its monitors composes the
// pictures of all monitors into one.
std::unique_ptr<platform::Desktop> MakeDesktop(DesktopKind kind, platform::ImageLibrary& images,
                                               const std::string& spannedFile);

// The line that tells the user at start where wallpapers go and why.
std::string ChoiceLine(const DesktopChoice& choice);

// The desktop of this session, chosen once at start, and its name for the user. The choice,
// and a note where there is one, are told on `report`.
struct SessionDesktop {
    std::unique_ptr<platform::Desktop> desktop;
    std::string name;
};
SessionDesktop MakeSessionDesktop(platform::ImageLibrary& images, const std::string& spannedFile,
                                  std::ostream& report);
// Told on standard error.
SessionDesktop MakeSessionDesktop(platform::ImageLibrary& images, const std::string& spannedFile);

}  // namespace desktops
