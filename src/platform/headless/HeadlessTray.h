#pragma once

#include <optional>

#include "platform/Tray.h"

namespace headless {

// A notification area the test looks at and clicks.
class HeadlessTray final : public platform::Tray {
public:
    bool Add(const platform::TrayIcon& icon) override;
    bool Delete(ui::WindowHandle owner, unsigned id) override;

    bool IsShown() const { return m_icon.has_value(); }
    const std::optional<platform::TrayIcon>& Icon() const { return m_icon; }
    int AddCount() const { return m_adds; }

    // The user double-clicks the icon, or releases the right button on it: the owner gets the
    // callback message. False when no icon is shown.
    bool DoubleClick();
    bool RightClick();

private:
    bool Report(unsigned mouseMessage);

    std::optional<platform::TrayIcon> m_icon;
    int m_adds = 0;
};

}  // namespace headless
