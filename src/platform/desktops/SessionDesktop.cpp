/*
 * Picks which desktop's wallpaper setting to use from the session's environment variables and
 * builds the matching platform::Desktop. ReadSessionEnvironment takes a snapshot of the variables.
 * ChooseDesktop, which reads nothing else, tries them in a fixed order and records the deciding
 * variable and any note for the user. MakeDesktop maps the chosen kind to an implementation,
 * giving the spanned-picture file to the GNOME, Cinnamon and MATE ones. MakeSessionDesktop ties
 * these together and writes the choice and note to the report stream.
 */
#include "platform/desktops/SessionDesktop.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string_view>

#include "platform/desktops/CinnamonDesktop.h"
#include "platform/desktops/GnomeDesktop.h"
#include "platform/desktops/KdeDesktop.h"
#include "platform/desktops/LxqtDesktop.h"
#include "platform/desktops/MateDesktop.h"
#include "platform/desktops/NoDesktop.h"
#include "platform/desktops/SwayDesktop.h"
#include "platform/desktops/XfceDesktop.h"
#include "platform/x11/X11RootDesktop.h"

namespace desktops {

namespace {

// One table entry: a lower-case name and the desktop kind it selects.
struct Name {
    std::string_view name;
    DesktopKind kind;
};

// The names TAVOLIN_DESKTOP takes.
constexpr Name kForcedNames[] = {
    {"gnome", DesktopKind::Gnome}, {"cinnamon", DesktopKind::Cinnamon}, {"mate", DesktopKind::Mate},
    {"xfce", DesktopKind::Xfce},   {"kde", DesktopKind::Kde},           {"lxqt", DesktopKind::Lxqt},
    {"sway", DesktopKind::Sway},   {"x11", DesktopKind::X11Root},
};

// Entries of XDG_CURRENT_DESKTOP. Budgie, Unity and Pantheon keep their background in
// GNOME's settings.
constexpr Name kCurrentDesktopNames[] = {
    {"gnome", DesktopKind::Gnome},       {"gnome-classic", DesktopKind::Gnome},
    {"gnome-flashback", DesktopKind::Gnome}, {"unity", DesktopKind::Gnome},
    {"budgie", DesktopKind::Gnome},      {"pantheon", DesktopKind::Gnome},
    {"x-cinnamon", DesktopKind::Cinnamon}, {"cinnamon", DesktopKind::Cinnamon},
    {"mate", DesktopKind::Mate},         {"xfce", DesktopKind::Xfce},
    {"kde", DesktopKind::Kde},           {"lxqt", DesktopKind::Lxqt},
    {"sway", DesktopKind::Sway},
};

// Beginnings of DESKTOP_SESSION (gnome-xorg, ubuntu-wayland, plasmawayland, cinnamon2d …).
constexpr Name kSessionPrefixes[] = {
    {"gnome", DesktopKind::Gnome}, {"ubuntu", DesktopKind::Gnome},      {"cinnamon", DesktopKind::Cinnamon},
    {"mate", DesktopKind::Mate},   {"xfce", DesktopKind::Xfce},         {"plasma", DesktopKind::Kde},
    {"kde", DesktopKind::Kde},     {"lxqt", DesktopKind::Lxqt},         {"sway", DesktopKind::Sway},
};

// Lowers only ASCII A–Z, whatever the locale; other bytes, UTF-8 included, pass unchanged, and
// taking unsigned char keeps bytes above 127 from turning negative.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The whole lower-cased text must equal an entry, so "GNOME" matches "gnome" but "gnome-xorg" does
// not. Returns a pointer into the static table, or nullptr.
const Name* FindExact(std::span<const Name> names, std::string_view wanted) {
    const std::string lower = Lower(wanted);
    for (const Name& name : names) {
        if (name.name == lower) return &name;
    }
    return nullptr;
}

// Unset and set-but-empty both give "", which ChooseDesktop treats as absent.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

DesktopChoice ChooseDesktop(const SessionEnvironment& session) {
    DesktopChoice choice;
    // An unknown forced name does not end the search: it only leaves a note, and later notes are
    // appended to it.
    if (!session.forced.empty()) {
        if (const Name* forced = FindExact(kForcedNames, session.forced)) {
            choice.kind = forced->kind;
            choice.decidedBy = "TAVOLIN_DESKTOP=" + session.forced;
            return choice;
        }
        choice.note = "TAVOLIN_DESKTOP=" + session.forced +
                      " names no desktop (gnome, cinnamon, mate, xfce, kde, lxqt, sway, x11); it is ignored";
    }
    // Tries colon-separated entries left to right. For "ubuntu:GNOME", "ubuntu" is in no table,
    // "GNOME" then gives Gnome, and decidedBy keeps the whole value.
    std::string_view entries = session.currentDesktop;
    while (!entries.empty()) {
        const std::size_t colon = entries.find(':');
        if (const Name* entry = FindExact(kCurrentDesktopNames, entries.substr(0, colon))) {
            choice.kind = entry->kind;
            choice.decidedBy = "XDG_CURRENT_DESKTOP=" + session.currentDesktop;
            return choice;
        }
        // After the last entry colon is npos, and emptying the view ends the loop; empty entries,
        // as in "a::b", match nothing and are passed over.
        entries = colon == std::string_view::npos ? std::string_view() : entries.substr(colon + 1);
    }
    // SWAYSOCK is checked before DESKTOP_SESSION, so a sway session whose XDG_CURRENT_DESKTOP
    // names nothing known still goes to sway.
    if (!session.swaySocket.empty()) {
        choice.kind = DesktopKind::Sway;
        choice.decidedBy = "SWAYSOCK=" + session.swaySocket;
        return choice;
    }
    const std::string desktopSession = Lower(session.desktopSession);
    // The first prefix in table order wins: "plasmawayland" gives Kde and "cinnamon2d" gives
    // Cinnamon; an empty DESKTOP_SESSION matches none, as no prefix is empty.
    for (const Name& prefix : kSessionPrefixes) {
        if (desktopSession.starts_with(prefix.name)) {
            choice.kind = prefix.kind;
            choice.decidedBy = "DESKTOP_SESSION=" + session.desktopSession;
            return choice;
        }
    }
    if (!session.kdeSessionVersion.empty()) {
        choice.kind = DesktopKind::Kde;
        choice.decidedBy = "KDE_SESSION_VERSION=" + session.kdeSessionVersion;
        return choice;
    }
    // Chosen only when no variable decided and DISPLAY is unset; a newline keeps this note on its
    // own line after an earlier one.
    if (session.withoutX11) {
        choice.kind = DesktopKind::None;
        if (!choice.note.empty()) choice.note += "\n";
        choice.note += "no X server either (DISPLAY is unset): no wallpaper can be set; TAVOLIN_DESKTOP can name "
                       "the desktop";
        return choice;
    }
    // The fallback when nothing decided and an X server is named; it is flagged only when
    // XDG_SESSION_TYPE says wayland in any case.
    choice.kind = DesktopKind::X11Root;
    if (Lower(session.sessionType) == "wayland") {
        if (!choice.note.empty()) choice.note += "\n";
        choice.note += "a Wayland session of a desktop Tavolin does not know: the X11 root window it paints may not "
                       "show; TAVOLIN_DESKTOP can name the desktop";
    }
    return choice;
}

SessionEnvironment ReadSessionEnvironment() {
    return {Variable("TAVOLIN_DESKTOP"), Variable("XDG_CURRENT_DESKTOP"), Variable("SWAYSOCK"),
            Variable("DESKTOP_SESSION"), Variable("KDE_SESSION_VERSION"), Variable("XDG_SESSION_TYPE"),
            Variable("DISPLAY").empty()};
}

// The trailing return covers a value outside the listed enumerators.
const char* DesktopName(DesktopKind kind) {
    switch (kind) {
        case DesktopKind::Gnome: return "GNOME";
        case DesktopKind::Cinnamon: return "Cinnamon";
        case DesktopKind::Mate: return "MATE";
        case DesktopKind::Xfce: return "Xfce";
        case DesktopKind::Kde: return "KDE Plasma";
        case DesktopKind::Lxqt: return "LXQt";
        case DesktopKind::Sway: return "sway";
        case DesktopKind::X11Root: return "the X11 root window";
        case DesktopKind::None: return "no desktop";
    }
    return "?";
}

namespace {

// Builds a GSettings desktop and, before handing it out, tells it where to compose the spanned
// picture and which library decodes the pictures.
template <typename GSettingsKind>
std::unique_ptr<platform::Desktop> Spanning(platform::ImageLibrary& images, const std::string& spannedFile) {
    auto desktop = std::make_unique<GSettingsKind>();
    desktop->SpanMonitorsIn(images, spannedFile);
    return desktop;
}

}  // namespace

std::unique_ptr<platform::Desktop> MakeDesktop(DesktopKind kind, platform::ImageLibrary& images,
                                               const std::string& spannedFile) {
    // X11Root breaks out to the return below, which a value outside the enumerators also reaches.
    switch (kind) {
        case DesktopKind::Gnome: return Spanning<GnomeDesktop>(images, spannedFile);
        case DesktopKind::Cinnamon: return Spanning<CinnamonDesktop>(images, spannedFile);
        case DesktopKind::Mate: return Spanning<MateDesktop>(images, spannedFile);
        case DesktopKind::Xfce: return std::make_unique<XfceDesktop>();
        case DesktopKind::Kde: return std::make_unique<KdeDesktop>();
        case DesktopKind::Lxqt: return std::make_unique<LxqtDesktop>();
        case DesktopKind::Sway: return std::make_unique<SwayDesktop>();
        case DesktopKind::None: return std::make_unique<NoDesktop>();
        case DesktopKind::X11Root: break;
    }
    return std::make_unique<x11::X11RootDesktop>(images);
}

// decidedBy is empty only in the two fallback cases, the X11 root window or no desktop.
std::string ChoiceLine(const DesktopChoice& choice) {
    const std::string why = choice.decidedBy.empty()
                                ? "no TAVOLIN_DESKTOP, XDG_CURRENT_DESKTOP, SWAYSOCK, DESKTOP_SESSION or "
                                  "KDE_SESSION_VERSION names a desktop"
                                : choice.decidedBy;
    return std::string("wallpapers go to ") + DesktopName(choice.kind) + " (" + why + ")";
}

SessionDesktop MakeSessionDesktop(platform::ImageLibrary& images, const std::string& spannedFile,
                                  std::ostream& report) {
    // The environment is read afresh on each call.
    const DesktopChoice choice = ChooseDesktop(ReadSessionEnvironment());
    // One write per line, so that lines from other threads never cut into it.
    report << ("tavolin: " + ChoiceLine(choice) + "\n") << std::flush;
    // The note follows the choice line and, like it, goes out as one write per line.
    if (!choice.note.empty()) report << ("tavolin: " + choice.note + "\n") << std::flush;
    // The name kept is the one told to the user, such as "KDE Plasma".
    return SessionDesktop{MakeDesktop(choice.kind, images, spannedFile), DesktopName(choice.kind)};
}

SessionDesktop MakeSessionDesktop(platform::ImageLibrary& images, const std::string& spannedFile) {
    return MakeSessionDesktop(images, spannedFile, std::cerr);
}

}  // namespace desktops
