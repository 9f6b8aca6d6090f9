// Which desktop's setting the program uses, from what the session says about itself; and how
// a desktop's failures reach the user.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/desktops/CinnamonDesktop.h"
#include "platform/desktops/GnomeDesktop.h"
#include "platform/desktops/KdeDesktop.h"
#include "platform/desktops/LxqtDesktop.h"
#include "platform/desktops/MateDesktop.h"
#include "platform/desktops/NoDesktop.h"
#include "platform/desktops/ReportedDesktop.h"
#include "platform/desktops/SessionDesktop.h"
#include "platform/desktops/SwayDesktop.h"
#include "platform/desktops/XfceDesktop.h"
#include "platform/x11/X11RootDesktop.h"

namespace {

using desktops::ChooseDesktop;
using desktops::DesktopKind;
using desktops::SessionEnvironment;

// One row of the choice table: `what` labels failure output, `session` is the environment passed
// to ChooseDesktop, `expected` is the kind it must pick, and `noted` says whether the choice must
// carry a non-empty note.
struct ChoiceCase {
    const char* what;
    SessionEnvironment session;
    DesktopKind expected;
    bool noted;
};

// Runs PicksTheSessionsDesktop once for each ChoiceCase given to INSTANTIATE_TEST_SUITE_P below.
class DesktopChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// Only the note's presence is compared, not its wording, so the table can say which sessions need
// a note without fixing its text.
TEST_P(DesktopChoiceTest, PicksTheSessionsDesktop) {
    const ChoiceCase& c = GetParam();
    const desktops::DesktopChoice choice = ChooseDesktop(c.session);
    // On a wrong kind the message shows the row's label and the name of the kind actually chosen.
    EXPECT_EQ(choice.kind, c.expected) << c.what << " -> " << desktops::DesktopName(choice.kind);
    EXPECT_EQ(!choice.note.empty(), c.noted) << c.what << ": " << choice.note;
}

// forced, XDG_CURRENT_DESKTOP, SWAYSOCK, DESKTOP_SESSION, KDE_SESSION_VERSION, XDG_SESSION_TYPE,
// and whether DISPLAY is unset
INSTANTIATE_TEST_SUITE_P(
    Sessions, DesktopChoiceTest,
    ::testing::Values(
        ChoiceCase{"nothing known", {}, DesktopKind::X11Root, false},
        ChoiceCase{"bare X11", {"", "", "", "", "", "x11"}, DesktopKind::X11Root, false},
        ChoiceCase{"GNOME", {"", "GNOME", "", "gnome", "", "wayland"}, DesktopKind::Gnome, false},
        ChoiceCase{"Ubuntu", {"", "ubuntu:GNOME", "", "ubuntu", "", "x11"}, DesktopKind::Gnome, false},
        ChoiceCase{"Budgie", {"", "Budgie:GNOME", "", "", "", "x11"}, DesktopKind::Gnome, false},
        ChoiceCase{"GNOME Flashback", {"", "GNOME-Flashback:GNOME", "", "", "", ""}, DesktopKind::Gnome, false},
        ChoiceCase{"Pantheon", {"", "Pantheon", "", "", "", ""}, DesktopKind::Gnome, false},
        ChoiceCase{"KDE", {"", "KDE", "", "plasma", "5", "x11"}, DesktopKind::Kde, false},
        ChoiceCase{"Xfce", {"", "XFCE", "", "xfce", "", "x11"}, DesktopKind::Xfce, false},
        ChoiceCase{"Cinnamon", {"", "X-Cinnamon", "", "cinnamon", "", "x11"}, DesktopKind::Cinnamon, false},
        ChoiceCase{"MATE", {"", "MATE", "", "mate", "", "x11"}, DesktopKind::Mate, false},
        ChoiceCase{"LXQt", {"", "LXQt", "", "lxqt", "", "x11"}, DesktopKind::Lxqt, false},
        ChoiceCase{"sway", {"", "sway", "/run/user/1000/sway-ipc.sock", "sway", "", "wayland"},
                   DesktopKind::Sway, false},
        ChoiceCase{"lower case entries", {"", "kde", "", "", "", ""}, DesktopKind::Kde, false},
        ChoiceCase{"first known entry wins", {"", "Unknown:XFCE:GNOME", "", "", "", ""}, DesktopKind::Xfce, false},
        ChoiceCase{"empty entries", {"", "::MATE:", "", "", "", ""}, DesktopKind::Mate, false},
        ChoiceCase{"sway socket only", {"", "", "/tmp/sway.sock", "", "", "wayland"}, DesktopKind::Sway, false},
        ChoiceCase{"unknown desktop with a sway socket", {"", "Hyprland", "/tmp/s", "", "", ""}, DesktopKind::Sway, false},
        ChoiceCase{"DESKTOP_SESSION only", {"", "", "", "plasmawayland", "", "wayland"}, DesktopKind::Kde, false},
        ChoiceCase{"DESKTOP_SESSION gnome-xorg", {"", "", "", "gnome-xorg", "", ""}, DesktopKind::Gnome, false},
        ChoiceCase{"DESKTOP_SESSION cinnamon2d", {"", "", "", "cinnamon2d", "", ""}, DesktopKind::Cinnamon, false},
        ChoiceCase{"KDE_SESSION_VERSION only", {"", "", "", "", "5", "x11"}, DesktopKind::Kde, false},
        ChoiceCase{"unknown window manager", {"", "i3", "", "i3", "", "x11"}, DesktopKind::X11Root, false},
        ChoiceCase{"unknown Wayland desktop", {"", "Hyprland", "", "hyprland", "", "wayland"}, DesktopKind::X11Root,
                   true},
        ChoiceCase{"forced over the session", {"xfce", "GNOME", "", "gnome", "", "x11"}, DesktopKind::Xfce, false},
        ChoiceCase{"forced in capitals", {"KDE", "", "", "", "", ""}, DesktopKind::Kde, false},
        ChoiceCase{"forced x11 under GNOME", {"x11", "GNOME", "", "", "", ""}, DesktopKind::X11Root, false},
        ChoiceCase{"forced sway", {"Sway", "", "", "", "", ""}, DesktopKind::Sway, false},
        ChoiceCase{"forced name unknown", {"enlightenment", "MATE", "", "", "", ""}, DesktopKind::Mate, true},
        ChoiceCase{"nothing known, no X server", {"", "", "", "", "", "", true}, DesktopKind::None, true},
        ChoiceCase{"unknown Wayland desktop, no X server", {"", "Hyprland", "", "hyprland", "", "wayland", true},
                   DesktopKind::None, true},
        ChoiceCase{"sway, no X server", {"", "sway", "/tmp/s", "sway", "", "wayland", true}, DesktopKind::Sway, false},
        ChoiceCase{"GNOME, no X server", {"", "GNOME", "", "", "", "wayland", true}, DesktopKind::Gnome, false},
        ChoiceCase{"forced x11, no X server", {"x11", "", "", "", "", "wayland", true}, DesktopKind::X11Root,
                   false}));

// An image library that is never asked: choosing a desktop decodes nothing.
class UnusedImages final : public platform::ImageLibrary {
public:
    // Every member answers with an empty size or an error, so if choosing a desktop ever decoded
    // or converted an image, the result would be a failure rather than a picture.
    platform::ImageSize Measure(const std::string&) override { return {}; }
    base::Result<platform::ConvertedPicture> ConvertToBmp(const std::string&, int, int, const std::string&) override {
        return base::Error{"not here"};
    }
    base::Result<platform::DecodedPart> DecodePart(const std::string&, const platform::ChoosePart&,
                                                   const platform::PartRowsReady&) override {
        return base::Error{"not here"};
    }
};

// The line at start names the desktop and the variable that decided.
TEST(DesktopChoiceLineTest, NamesTheDesktopAndWhatDecided) {
    // Each session is paired with the exact line ChoiceLine must give. For example, Hyprland with
    // SWAYSOCK=/tmp/s goes to sway and cites SWAYSOCK, not XDG_CURRENT_DESKTOP. When nothing names
    // a desktop, the line lists all five variables it looked at.
    const std::pair<SessionEnvironment, std::string> cases[] = {
        {{"xfce", "GNOME", "", "gnome", "", "x11"}, "wallpapers go to Xfce (TAVOLIN_DESKTOP=xfce)"},
        {{"", "ubuntu:GNOME", "", "ubuntu", "", "x11"}, "wallpapers go to GNOME (XDG_CURRENT_DESKTOP=ubuntu:GNOME)"},
        {{"", "Hyprland", "/tmp/s", "", "", ""}, "wallpapers go to sway (SWAYSOCK=/tmp/s)"},
        {{"", "", "", "plasmawayland", "", "wayland"}, "wallpapers go to KDE Plasma (DESKTOP_SESSION=plasmawayland)"},
        {{"", "", "", "", "5", "x11"}, "wallpapers go to KDE Plasma (KDE_SESSION_VERSION=5)"},
        {{"", "i3", "", "i3", "", "x11"},
         "wallpapers go to the X11 root window (no TAVOLIN_DESKTOP, XDG_CURRENT_DESKTOP, SWAYSOCK, "
         "DESKTOP_SESSION or KDE_SESSION_VERSION names a desktop)"},
        {{"", "", "", "", "", "wayland", true},
         "wallpapers go to no desktop (no TAVOLIN_DESKTOP, XDG_CURRENT_DESKTOP, SWAYSOCK, DESKTOP_SESSION or "
         "KDE_SESSION_VERSION names a desktop)"},
    };
    // Each case goes through ChooseDesktop first, so the line is checked as it comes from a real
    // choice.
    for (const auto& [session, line] : cases) {
        EXPECT_EQ(desktops::ChoiceLine(ChooseDesktop(session)), line);
    }
}

TEST(DesktopChoiceLineTest, IsToldOnceAtStart) {
    // MakeSessionDesktop reads the process environment, so the variable must be set before the
    // call. It is unset right after, before any expectation can stop the test, so later cases do
    // not see it.
    setenv("TAVOLIN_DESKTOP", "lxqt", 1);
    UnusedImages images;
    std::ostringstream told;
    // `told` collects what would be printed at start. This is the "tavolin: " prefix, the choice
    // line and one newline, checked exactly below.
    const desktops::SessionDesktop made = desktops::MakeSessionDesktop(images, "/k/conv-span.bmp", told);
    unsetenv("TAVOLIN_DESKTOP");
    EXPECT_EQ(told.str(), "tavolin: wallpapers go to LXQt (TAVOLIN_DESKTOP=lxqt)\n");
    // The made desktop's name is the display name from the choice line ("LXQt"), not the
    // variable's value ("lxqt").
    EXPECT_EQ(made.name, "LXQt");
}

// Each choice makes the class that sets that desktop's wallpaper.
TEST(MakeDesktopTest, EachKindMakesItsOwnSetter) {
    UnusedImages images;
    // Pairs each of the nine kinds with the class MakeDesktop must return for it. X11Root maps to
    // a class in the x11 namespace, and None maps to NoDesktop.
    const std::pair<DesktopKind, const std::type_info*> kinds[] = {
        {DesktopKind::Gnome, &typeid(desktops::GnomeDesktop)},   {DesktopKind::Cinnamon, &typeid(desktops::CinnamonDesktop)},
        {DesktopKind::Mate, &typeid(desktops::MateDesktop)},     {DesktopKind::Xfce, &typeid(desktops::XfceDesktop)},
        {DesktopKind::Kde, &typeid(desktops::KdeDesktop)},       {DesktopKind::Lxqt, &typeid(desktops::LxqtDesktop)},
        {DesktopKind::Sway, &typeid(desktops::SwayDesktop)},     {DesktopKind::X11Root, &typeid(x11::X11RootDesktop)},
        {DesktopKind::None, &typeid(desktops::NoDesktop)},
    };
    for (const auto& [kind, type] : kinds) {
        std::unique_ptr<platform::Desktop> desktop = desktops::MakeDesktop(kind, images, "/k/conv-span.bmp");
        // ASSERT stops the loop before a null pointer would be dereferenced on the next line.
        ASSERT_NE(desktop, nullptr);
        const platform::Desktop& made = *desktop;
        // typeid of the dereferenced polymorphic object gives its dynamic type, so returning a
        // base or a sibling class fails here and names the kind.
        EXPECT_EQ(typeid(made), *type) << desktops::DesktopName(kind);
    }
}

// With no desktop to set, every wallpaper is refused, and the reason says what to do.
TEST(NoDesktopTest, RefusesEveryWallpaperNamingTheWayOut) {
    desktops::NoDesktop desktop;
    // Covers both a real path and the empty path, which stands for removing the wallpaper. Both
    // must fail, and the message must point at TAVOLIN_DESKTOP.
    for (const std::string& path : {std::string("/w/a.png"), std::string()}) {
        const base::Status status = desktop.SetWallpaper(path, platform::Placement::Centered);
        ASSERT_FALSE(status.Ok()) << path;
        EXPECT_NE(status.GetError().message.find("TAVOLIN_DESKTOP"), std::string::npos) << status.GetError().message;
    }
}

// Without dconf, GIO would keep the settings in memory, where no desktop sees them: that is a
// failure with its reason, not a silent success.
TEST(GSettingsWithoutDconfTest, SettingsKeptInMemoryOnlyAreAFailure) {
    // The backend must be set before this desktop makes its first GSettings call. It is unset as
    // soon as the call returns, so later cases get the usual backend.
    setenv("GSETTINGS_BACKEND", "memory", 1);  // read when GIO first needs its backend
    desktops::GnomeDesktop desktop;
    base::Status status = desktop.SetWallpaper("/w/a.png", platform::Placement::Tiled);
    unsetenv("GSETTINGS_BACKEND");
    ASSERT_FALSE(status.Ok());
    // The status must be a failure whose reason contains "saves nothing", rather than an Ok that
    // no desktop would ever see.
    EXPECT_NE(status.GetError().message.find("saves nothing"), std::string::npos) << status.GetError().message;
}

// A desktop that refuses the files it was told to.
class RefusingDesktop final : public platform::Desktop {
public:
    // Paths in this set are answered with an error. Any other path succeeds with a
    // default-constructed Status.
    std::set<std::string> refused;
    base::Status SetWallpaper(const std::string& path, platform::Placement) override {
        if (refused.count(path) == 0) return {};
        // The empty path is a removal, so the error says "refused removal" instead of an empty
        // name.
        return base::Error{"refused " + (path.empty() ? std::string("removal") : path)};
    }
};

// Each refused file is told once a run, and a desktop that keeps refusing only at the first
// refusal; every result reaches the caller unchanged.
TEST(ReportedDesktopTest, TellsEachRefusedFileOnceAndARunOfRefusalsOnce) {
    // The empty string is refused too, so removals take part in the once-per-file and once-per-run
    // rules.
    RefusingDesktop refusing;
    refusing.refused = {"/a.bmp", "/b.bmp", "/c.bmp", ""};
    std::ostringstream told;
    desktops::ReportedDesktop desktop(refusing, "Xfce", told);
    // Traced against the expected output: a is refused and told. b follows a refusal, so it is
    // silent. ok succeeds. a again was told already, so it is silent. ok succeeds. c is told. ok
    // succeeds. b is told, since it was never told and follows a success. ok succeeds. The first
    // "" is told as a removal. The second "" follows a refusal and was told already.
    const std::vector<std::string> applied = {"/a.bmp", "/b.bmp", "/ok.bmp", "/a.bmp", "/ok.bmp", "/c.bmp",
                                              "/ok.bmp", "/b.bmp", "/ok.bmp", "", ""};
    std::vector<bool> results;
    // Only Ok() is kept, to show that ReportedDesktop passes every result through unchanged
    // whether or not it printed anything.
    for (const std::string& path : applied) results.push_back(desktop.SetWallpaper(path, platform::Placement::Tiled).Ok());
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, false, true, false, true, false, true, false, false}));
    // Each told line names the file and the desktop name given to ReportedDesktop, then the
    // refusing desktop's own message.
    EXPECT_EQ(told.str(),
              "tavolin: cannot show /a.bmp on Xfce: refused /a.bmp\n"  // b follows a refusal
              "tavolin: cannot show /c.bmp on Xfce: refused /c.bmp\n"  // a was told already
              "tavolin: cannot show /b.bmp on Xfce: refused /b.bmp\n"
              "tavolin: cannot remove the wallpaper on Xfce: refused removal\n");
}

}  // namespace
