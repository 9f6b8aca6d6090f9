#pragma once

#include <ostream>

#include "platform/HotKeys.h"

namespace session {

// Hot keys where a client may not grab keys (a Wayland session without a shortcuts service):
// nothing is registered, every key answers Unavailable, and the first key that is set tells
// `report` once that the desktop's own shortcut settings can bind keys to the program's
// commands, and names them. Key 0 answers NoKey, as everywhere. UI thread.
class ShellCommandHotKeys final : public platform::HotKeys {
public:
    explicit ShellCommandHotKeys(std::ostream& report) : m_report(report) {}

    platform::HotKeyStatus Register(ui::WindowHandle window, int id, unsigned modifiers,
                                    unsigned virtualKey) override;
    bool Unregister(ui::WindowHandle window, int id) override;

private:
    std::ostream& m_report;
    bool m_told = false;
};

}  // namespace session
