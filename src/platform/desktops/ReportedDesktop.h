#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/Desktop.h"

namespace desktops {

// A desktop whose failures are written to a stream (stderr) as one line each: the first
// failure, and after that only a failure that follows a success, so a desktop that keeps
// refusing is reported once rather than at every timer tick. Passes every result on unchanged.
// UI thread.
class ReportedDesktop final : public platform::Desktop {
public:
    ReportedDesktop(std::unique_ptr<platform::Desktop> desktop, std::string name, std::ostream& report)
        : m_desktop(std::move(desktop)), m_name(std::move(name)), m_report(report) {}

    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override {
        base::Status status = m_desktop->SetWallpaper(path, placement);
        if (!status && !m_failing) {
            m_report << "tavolin: the wallpaper could not be set on " << m_name << ": " << status.GetError().message
                     << std::endl;
        }
        m_failing = !status.Ok();
        return status;
    }

private:
    std::unique_ptr<platform::Desktop> m_desktop;
    std::string m_name;
    std::ostream& m_report;
    bool m_failing = false;
};

}  // namespace desktops
