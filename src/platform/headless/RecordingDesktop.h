#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Desktop.h"

namespace headless {

// A desktop that records every wallpaper it is given, in order, and the size of the pixels
// handed over with a converted picture.
class RecordingDesktop final : public platform::Desktop {
public:
    struct Call {
        std::string path;
        platform::Placement placement;
        friend bool operator==(const Call&, const Call&) = default;
    };

    base::Status SetWallpaper(const std::string& path, platform::Placement placement) override {
        m_calls.push_back({path, placement});
        if (m_onSet) m_onSet(m_calls.back());
        if (m_refused.contains(path)) return base::Error{"refused by the test"};
        return {};
    }
    base::Status SetConvertedWallpaper(const std::string& path, platform::Placement placement,
                                       const platform::ConvertedPicture& picture) override {
        m_pictures.push_back({path, {picture.width, picture.height}});
        return SetWallpaper(path, placement);
    }
    base::Status SetMonitorWallpapers(const std::vector<platform::MonitorWallpaper>& wallpapers) override {
        std::vector<Call> calls;
        platform::MonitorList areas;
        for (const platform::MonitorWallpaper& wallpaper : wallpapers) {
            calls.push_back({wallpaper.path, wallpaper.placement});
            areas.push_back(wallpaper.area);
        }
        m_monitorCalls.push_back(std::move(calls));
        m_monitorAreas = std::move(areas);
        return {};
    }
    // The desktop refuses this file from now on (the call is still recorded).
    void Refuse(const std::string& path) { m_refused.insert(path); }
    // Called with each call as it is made, so a test can look at the program's state then.
    void OnSet(std::function<void(const Call&)> onSet) { m_onSet = std::move(onSet); }

    const std::vector<Call>& Calls() const { return m_calls; }
    const Call* Last() const { return m_calls.empty() ? nullptr : &m_calls.back(); }
    // The calls that came with the file's pixels: the path and the size of the pixels.
    const std::vector<std::pair<std::string, platform::ImageSize>>& Pictures() const { return m_pictures; }
    // The calls with one picture per monitor, each as the list of what the monitors show.
    const std::vector<std::vector<Call>>& MonitorCalls() const { return m_monitorCalls; }
    // The monitors' areas as the latest of those calls gave them.
    const platform::MonitorList& MonitorAreas() const { return m_monitorAreas; }
    void Clear() {
        m_calls.clear();
        m_monitorCalls.clear();
        m_monitorAreas.clear();
        m_pictures.clear();
    }

private:
    std::vector<Call> m_calls;
    std::vector<std::vector<Call>> m_monitorCalls;
    platform::MonitorList m_monitorAreas;
    std::vector<std::pair<std::string, platform::ImageSize>> m_pictures;
    std::set<std::string> m_refused;
    std::function<void(const Call&)> m_onSet;
};

}  // namespace headless
