#pragma once

#include <ostream>
#include <set>
#include <string>

#include "platform/Desktop.h"

namespace desktops {

// The one place where a wallpaper the desktop refused is told to the user: one line on a
// stream (stderr) with the file, the desktop and the reason. Each file is told once a run, and
// while the desktop keeps refusing (its settings service gone, its widgets locked) only the
// first refusal is told, so a timer that comes back every few seconds does not fill the
// terminal. Every result reaches the caller unchanged. UI thread.
class ReportedDesktop final : public platform::Desktop {
public:
    ReportedDesktop(platform::Desktop& desktop, std::string name, std::ostream& report)
        : m_desktop(desktop), m_name(std::move(name)), m_report(report) {}

    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override {
        return Reported(path, m_desktop.SetWallpaper(path, placement));
    }
    base::Status SetConvertedWallpaper(const std::string& path, platform::Placement placement,
                                       const platform::ConvertedPicture& picture) override {
        return Reported(path, m_desktop.SetConvertedWallpaper(path, placement, picture));
    }

private:
    base::Status Reported(const std::string& path, base::Status status) {
        if (!status && !m_refusing && m_toldFiles.insert(path).second) Tell(path, status.GetError().message);
        m_refusing = !status.Ok();
        return status;
    }

    void Tell(const std::string& path, const std::string& reason) {
        const std::string what = path.empty() ? "remove the wallpaper" : "show " + path;
        // One write per line, so that lines from other threads never cut into it.
        m_report << ("tavolin: cannot " + what + " on " + m_name + ": " + reason + "\n") << std::flush;
    }

    platform::Desktop& m_desktop;
    std::string m_name;
    std::ostream& m_report;
    std::set<std::string> m_toldFiles;
    bool m_refusing = false;
};

}  // namespace desktops
