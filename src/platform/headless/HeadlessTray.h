#pragma once

#include <optional>

#include "platform/Tray.h"

namespace headless {

// A notification area the test looks at and clicks.
class HeadlessTray final : public platform::Tray {
public:
    bool Add(const platform::TrayIcon& icon) override;
    bool Delete(ui::WindowHandle owner, unsigned id) override;
    bool IsAvailable() override { return m_available; }
    void WatchAvailability(ui::WindowHandle owner, ui::UINT message) override;

    bool IsShown() const { return m_icon.has_value(); }
    const std::optional<platform::TrayIcon>& Icon() const { return m_icon; }
    int AddCount() const { return m_adds; }

    // The user double-clicks the icon, or releases the right button on it: the owner gets the
    // callback message. False when no icon is shown, or no tray shows it.
    bool DoubleClick();
    bool RightClick();

    // A tray comes or goes (a panel starts or ends); the watcher hears of a change. A tray
    // runs until the test says otherwise.
    void SetAvailable(bool available);

private:
    bool Report(unsigned mouseMessage);

    std::optional<platform::TrayIcon> m_icon;
    int m_adds = 0;
    bool m_available = true;
    ui::WindowHandle m_watcher = ui::kNoWindow;
    ui::UINT m_watchMessage = 0;
};

}  // namespace headless
