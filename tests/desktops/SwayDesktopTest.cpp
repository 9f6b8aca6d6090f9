// sway's setting against a real headless sway (run-sway.sh): the background program that sway
// starts for each output command is read from /proc, so the file and placement are seen to
// arrive as given, whatever the name holds.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/desktops/SwayDesktop.h"

namespace {

using platform::Placement;

// One running swaybg as read from /proc: its pid and its command line, split at each NUL into the
// arguments that sway gave it.
struct Background {
    int pid = 0;
    std::vector<std::string> arguments;
};

// A file that cannot be opened gives an empty string, which the callers below then treat as not
// matching.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The background program that the sway of run-sway.sh has running now, if any. sway starts it
// detached, so it is known by the sway socket it inherits.
std::optional<Background> RunningBackground() {
    // SetUp has skipped every test unless SWAYSOCK is set, so getenv is not null here; the value
    // is built in the NAME=value form that environ holds.
    const std::string inherited = std::string("SWAYSOCK=") + std::getenv("SWAYSOCK");
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only the numeric entries of /proc are processes; entries such as self or sys are
        // skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ReadWhole(entry.path() / "stat");
        // The command name in stat is in parentheses and may itself contain ')', so the last one
        // is searched; the state letter follows at close + 2. Example: "812 (swaybg) S 1 …" has
        // ')' at 11 and 'S' at 13.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || stat.find("(swaybg)") == std::string::npos) continue;
        // A zombie is a swaybg that sway ended but has not reaped yet; it would still show the old
        // arguments.
        if (stat.substr(close + 2, 1) == "Z") continue;
        // The leading NUL lets the first variable match too, and framing the search with NULs
        // keeps SWAYSOCK=/a from matching SWAYSOCK=/a/b.
        const std::string environment = '\0' + ReadWhole(entry.path() / "environ");
        if (environment.find('\0' + inherited + '\0') == std::string::npos) continue;
        Background background{std::stoi(name), {}};
        const std::string commandLine = ReadWhole(entry.path() / "cmdline");
        std::string argument;
        // cmdline ends every argument with a NUL, so each one, the last included, is pushed when
        // its NUL is seen.
        for (char c : commandLine) {
            if (c == '\0') {
                background.arguments.push_back(argument);
                argument.clear();
            } else {
                argument += c;
            }
        }
        // The first matching process in directory order is taken.
        return background;
    }
    return std::nullopt;
}

// Waits for a background program other than `previousPid` with these arguments.
std::optional<Background> WaitForBackground(int previousPid, const std::vector<std::string>& arguments) {
    // The poll runs every 20 ms for at most 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::optional<Background> seen;
    while (std::chrono::steady_clock::now() < deadline) {
        seen = RunningBackground();
        // A pid other than the previous one is needed because the same command twice would
        // otherwise match the process that is already running; no process has pid 0, so 0 accepts
        // any.
        if (seen && seen->pid != previousPid && seen->arguments == arguments) return seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // On timeout, the last process seen is shown to explain the failure.
    if (seen) {
        std::string shown;
        for (const std::string& a : seen->arguments) shown += "[" + a + "] ";
        ADD_FAILURE() << "running instead: pid " << seen->pid << " " << shown;
    } else {
        ADD_FAILURE() << "no background program runs";
    }
    return std::nullopt;
}

// The argv expected from sway: every output, the file, its mode and a black fill colour.
std::vector<std::string> Shown(const std::string& path, const char* mode) {
    return {"swaybg", "-o", "*", "-i", path, "-m", mode, "-c", "#000000"};
}

class SwayDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SWAYSOCK alone could belong to the user's own sway; the second variable is required as
        // well before the test sets a background.
        if (std::getenv("SWAYSOCK") == nullptr || std::getenv("TAVOLIN_TEST_SWAY") == nullptr) {
            GTEST_SKIP() << "no sway of the test's own (run through run-sway.sh)";
        }
        // sway runs as another user under root and checks that it can read the file.
        ASSERT_EQ(chmod(m_files.Path().c_str(), 0755), 0);
    }

    // For a name with a '/', the parent is a new subdirectory that SetUp's chmod did not reach, so
    // it is opened up as well.
    std::string Picture(const std::string& name) {
        m_files.Write(name, "not read by the test; sway only checks that it exists");
        const std::string path = m_files.File(name);
        chmod(std::filesystem::path(path).parent_path().c_str(), 0755);
        return path;
    }

    testing_support::TempDir m_files;
};

TEST_F(SwayDesktopTest, AnyNameArrivesWholeAndRunsNothing) {
    const std::string ran = m_files.File("ran");
    // Each of these would alter or split the command if sway expanded it; `ran` comes into being
    // only if a command substitution ran.
    const std::string names[] = {
        "plain.png",
        "写真 フォルダ/夏 #1 100% ?.png",
        "it's \"quoted\" \\ back\\'slash.png",
        "$(touch " + ran + ") `touch " + ran + "` $HOME ${HOME}.png",
        "$tavolin_variable \\$tavolin_variable.png",  // run-sway.sh defines it in sway
        " leading and trailing .png",
        "semi;colon,comma.png",
        "tab\there.png",
    };
    desktops::SwayDesktop desktop;
    int previous = 0;
    for (const std::string& name : names) {
        const std::string path = Picture(name);
        // previous carries on across names and placements, so each wait must see a new process.
        for (auto [placement, mode] : {std::pair{Placement::Centered, "center"}, std::pair{Placement::Tiled, "tile"}}) {
            base::Status status = desktop.SetWallpaper(path, placement);
            ASSERT_TRUE(status.Ok()) << status.GetError().message;
            std::optional<Background> shown = WaitForBackground(previous, Shown(path, mode));
            ASSERT_TRUE(shown.has_value()) << name;
            previous = shown->pid;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(ran));
}

// sway starts its background program anew for every command: a file rewritten under the same
// name is read again.
TEST_F(SwayDesktopTest, TheSameNameAgainStartsTheBackgroundAnew) {
    const std::string conv = Picture("conv.bmp");
    desktops::SwayDesktop desktop;
    ASSERT_TRUE(desktop.SetWallpaper(conv, Placement::Tiled).Ok());
    std::optional<Background> first = WaitForBackground(0, Shown(conv, "tile"));
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(desktop.SetWallpaper(conv, Placement::Tiled).Ok());
    EXPECT_TRUE(WaitForBackground(first->pid, Shown(conv, "tile")).has_value());
}

TEST_F(SwayDesktopTest, RemovalShowsBlack) {
    desktops::SwayDesktop desktop;
    ASSERT_TRUE(desktop.SetWallpaper(Picture("a.png"), Placement::Tiled).Ok());
    std::optional<Background> shown = WaitForBackground(0, Shown(m_files.File("a.png"), "tile"));
    ASSERT_TRUE(shown.has_value());
    // An empty path removes the picture: swaybg is then expected with no -i and no -m, only the
    // black colour.
    ASSERT_TRUE(desktop.SetWallpaper("", Placement::Tiled).Ok());
    EXPECT_TRUE(WaitForBackground(shown->pid, {"swaybg", "-o", "*", "-c", "#000000"}).has_value());
}

TEST_F(SwayDesktopTest, NamesSwayCannotTakeAndAMissingSocketAreReasons) {
    desktops::SwayDesktop desktop;
    // Two blanks in a row are a name the desktop refuses with an error instead of passing it to
    // sway.
    EXPECT_FALSE(desktop.SetWallpaper(Picture("two  blanks.png"), Placement::Tiled).Ok());
    const std::string socket = std::getenv("SWAYSOCK");
    setenv("SWAYSOCK", m_files.File("no-socket").c_str(), 1);
    base::Status status = desktop.SetWallpaper(Picture("a.png"), Placement::Tiled);
    // The socket is restored before the assertions, since a failing ASSERT returns at once and
    // would leave later tests without sway.
    setenv("SWAYSOCK", socket.c_str(), 1);
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.GetError().message.find("cannot connect"), std::string::npos) << status.GetError().message;
}

}  // namespace
