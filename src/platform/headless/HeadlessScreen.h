#pragma once

#include <utility>

#include "platform/Screen.h"

namespace headless {

// A screen of the size the test sets: one monitor, or the monitors it sets (the primary first).
class HeadlessScreen final : public platform::Screen {
public:
    explicit HeadlessScreen(platform::ScreenSize size = {1920, 1080}) : m_size(size) {}
    void SetSize(platform::ScreenSize size) {
        m_size = size;
        m_monitors.clear();
    }
    void SetMonitors(platform::MonitorList monitors) {
        m_monitors = std::move(monitors);
        if (!m_monitors.empty()) m_size = {m_monitors.front().width, m_monitors.front().height};
    }
    platform::ScreenSize PrimarySize() override { return m_size; }
    platform::MonitorList Monitors() override {
        return m_monitors.empty() ? platform::Screen::Monitors() : m_monitors;
    }

private:
    platform::ScreenSize m_size;
    platform::MonitorList m_monitors;
};

}  // namespace headless
