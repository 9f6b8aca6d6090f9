/*
 * Sets LXQt's wallpaper by running pcmanfm-qt with command-line arguments and confirming each
 * change from its settings file. SetWallpaper sends removals, and repeats of the last path,
 * through a black screen-sized PNG made by BlackPicture before any real picture. Show runs the
 * program, then waits in ReadBack until the most recently written settings.conf names the path.
 * m_lastPath holds the last path shown successfully, and m_toldMode makes the note about a kept
 * mode print at most once per object.
 */
#include "platform/desktops/LxqtDesktop.h"

#include <QColor>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "base/TextFile.h"
#include "platform/desktops/PlasmaPagePackage.h"
#include "platform/desktops/ProgramRun.h"
#include "platform/x11/X11Connection.h"

namespace desktops {

namespace {

constexpr char kProgram[] = "pcmanfm-qt";
// The time limit handed to RunProgram for each run of pcmanfm-qt.
constexpr std::chrono::seconds kLimit{10};
// pcmanfm-qt has written its settings when the second instance ends; a loaded machine may
// take a moment longer.
constexpr std::chrono::milliseconds kSettingsPatience{2000};
// ReadBack polls at this step, so one wait reads the settings about forty times at most.
constexpr std::chrono::milliseconds kSettingsStep{50};
// The size of the black picture where there is no X server to ask.
constexpr int kFallbackWidth = 1920;
constexpr int kFallbackHeight = 1080;

struct DesktopSettings {
    std::string wallpaper;
    std::string mode;
};

// The values of pcmanfm-qt's [Desktop] section that matter here.
DesktopSettings ReadDesktopSettings(const std::string& text) {
    // Only lines inside [Desktop] count, and any other section header ends it. A key repeated in
    // the section keeps its last value. Lines are compared as given, so spaces around the header
    // or the '=' prevent a match.
    DesktopSettings settings;
    bool inDesktop = false;
    for (const std::string& line : base::SplitLines(text)) {
        if (line.starts_with('[')) {
            inDesktop = line == "[Desktop]";
        } else if (inDesktop && line.starts_with("Wallpaper=")) {
            // 10 and 14 are the lengths of "Wallpaper=" and "WallpaperMode=".
            settings.wallpaper = line.substr(10);
        } else if (inDesktop && line.starts_with("WallpaperMode=")) {
            settings.mode = line.substr(14);
        }
    }
    return settings;
}

std::string ConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is used; otherwise HOME/.config is used, which becomes
    // /.config when HOME is unset.
    if (config != nullptr && config[0] == '/') return config;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config";
}

// The settings file pcmanfm-qt wrote last: that of the profile its desktop runs with.
std::optional<std::string> LatestSettingsFile() {
    std::error_code error;
    std::optional<std::string> latest;
    std::filesystem::file_time_type latestTime;
    // Each entry of the pcmanfm-qt folder is treated as a profile. A missing folder sets the error
    // and yields no entries, so the result is empty.
    for (const auto& profile : std::filesystem::directory_iterator(ConfigFolder() + "/pcmanfm-qt", error)) {
        const std::filesystem::path file = profile.path() / "settings.conf";
        // The error code is shared: a profile without settings.conf sets it and is skipped, and a
        // later successful call clears it again.
        const auto written = std::filesystem::last_write_time(file, error);
        if (error) continue;
        // The newest modification time wins; on a tie, the first file found is kept.
        if (!latest || written > latestTime) {
            latest = file.string();
            latestTime = written;
        }
    }
    return latest;
}

// What pcmanfm-qt stored, once it names `path`, or what it names when the patience ends.
base::Result<DesktopSettings> ReadBack(const std::string& path) {
    // The deadline is fixed before the first read, so at least one read happens and the loop ends
    // at the first miss after about two seconds.
    const auto deadline = std::chrono::steady_clock::now() + kSettingsPatience;
    for (;;) {
        DesktopSettings settings;
        // A missing or unreadable file leaves the settings empty, which does not match a non-empty
        // path, so the loop keeps waiting.
        if (std::optional<std::string> file = LatestSettingsFile()) {
            if (base::Result<std::string> text = base::ReadFile(*file)) settings = ReadDesktopSettings(text.Value());
        }
        if (settings.wallpaper == path) return settings;
        if (std::chrono::steady_clock::now() >= deadline) {
            // The reported value is the one read last; it is empty when no file or no Wallpaper
            // key was found.
            return base::Error{"pcmanfm-qt kept the wallpaper '" + settings.wallpaper + "' in its settings"};
        }
        std::this_thread::sleep_for(kSettingsStep);
    }
}

// A black picture as large as the screen, written once for each size; its path.
base::Result<std::string> BlackPicture() {
    int width = kFallbackWidth;
    int height = kFallbackHeight;
    // When an X display opens, its first screen gives the size; otherwise the fallback size is
    // used. Since the size is part of the file name, each size gets its own file.
    if (auto x = x11::X11Connection::Open()) {
        width = x.Value()->Screen()->width_in_pixels;
        height = x.Value()->Screen()->height_in_pixels;
    }
    const std::string folder = ReadDataFolders().user + "/tavolin";
    const std::string path = folder + "/black-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    // An existing file with that name is reused as it is.
    if (std::filesystem::exists(path)) return path;
    std::error_code error;
    // Errors creating the folder are ignored here; they show up as the failed save below.
    std::filesystem::create_directories(folder, error);
    // A one-bit image with every pixel at index 0, and index 0 set to black.
    QImage black(width, height, QImage::Format_Mono);
    black.fill(0);
    black.setColor(0, QColor(Qt::black).rgb());
    if (!black.save(QString::fromStdString(path), "PNG")) {
        return base::Error{"Cannot write the black picture " + path};
    }
    return path;
}

}  // namespace

base::Status LxqtDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    // A repeat means the same non-empty path as the last successful one. m_lastPath is cleared
    // before any run and set again only at the end, so after any failure the next call shows its
    // path directly.
    const bool again = !path.empty() && path == m_lastPath;
    m_lastPath.clear();
    if (path.empty() || again) {
        base::Result<std::string> black = BlackPicture();
        if (!black) return black.GetError();
        base::Status shown = Show(black.Value(), "stretch");
        // For a removal the black picture is the result. For a repeat it is only a step, and the
        // real path follows.
        if (!shown || path.empty()) return shown;
    }
    // Centered maps to "center"; every other placement maps to "tile".
    base::Status shown = Show(path, placement == platform::Placement::Centered ? "center" : "tile");
    if (shown) m_lastPath = path;
    return shown;
}

base::Status LxqtDesktop::Show(const std::string& path, const std::string& mode) {
    base::Status ran = RunProgram({kProgram, "--set-wallpaper=" + path, "--wallpaper-mode=" + mode}, kLimit);
    if (!ran) return ran;
    base::Result<DesktopSettings> kept = ReadBack(path);
    if (!kept) return kept.GetError();
    // A kept mode that differs from the one given is not an error. It is told once per object and
    // the call still succeeds; for example, given "tile" while the settings keep "none", the note
    // says the wallpaper will not show after a restart.
    if (kept.Value().mode != mode && !m_toldMode) {
        m_toldMode = true;
        m_notes << ("tavolin: pcmanfm-qt keeps WallpaperMode=" + kept.Value().mode +
                    " in its settings, whatever mode it is given: after it restarts it shows the wallpaper " +
                    (kept.Value().mode == "none" ? std::string("not at all") : "that way") +
                    " until Tavolin sets the next one (its desktop preferences can choose another mode)\n")
                << std::flush;
    }
    return {};
}

}  // namespace desktops
