#include "platform/desktops/LxqtDesktop.h"

#include <chrono>
#include <vector>

#include "platform/desktops/ProgramRun.h"

namespace desktops {

namespace {

constexpr char kProgram[] = "pcmanfm-qt";
constexpr std::chrono::seconds kLimit{10};

base::Status ShowColourOnly() {
    return RunProgram({kProgram, "--wallpaper-mode=color"}, kLimit);
}

}  // namespace

base::Status LxqtDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    if (path.empty()) {
        m_lastPath.clear();
        return ShowColourOnly();
    }
    if (path == m_lastPath) {
        base::Status cleared = ShowColourOnly();
        if (!cleared) return cleared;
    }
    const char* mode = placement == platform::Placement::Centered ? "center" : "tile";
    base::Status status =
        RunProgram({kProgram, "--set-wallpaper=" + path, std::string("--wallpaper-mode=") + mode}, kLimit);
    m_lastPath = status ? path : std::string();
    return status;
}

}  // namespace desktops
