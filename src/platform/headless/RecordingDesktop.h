#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace headless {

// A desktop that records every wallpaper it is given, in order.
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
    // The desktop refuses this file from now on (the call is still recorded).
    void Refuse(const std::string& path) { m_refused.insert(path); }
    // Called with each call as it is made, so a test can look at the program's state then.
    void OnSet(std::function<void(const Call&)> onSet) { m_onSet = std::move(onSet); }

    const std::vector<Call>& Calls() const { return m_calls; }
    const Call* Last() const { return m_calls.empty() ? nullptr : &m_calls.back(); }
    void Clear() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
    std::set<std::string> m_refused;
    std::function<void(const Call&)> m_onSet;
};

}  // namespace headless
