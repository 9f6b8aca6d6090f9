#pragma once

#include <memory>
#include <ostream>
#include <utility>

#include "platform/HotKeys.h"

namespace portal {

// Hot keys in a Wayland session whose desktop offers no global shortcuts: the X11 grabs
// (through XWayland) still register, but the compositor hands them keys only while one of the
// program's windows has the focus. The first registration of a key says so once, and names
// the commands the desktop's own key bindings can run instead.
class WithoutPortal final : public platform::HotKeys {
public:
    WithoutPortal(std::unique_ptr<platform::HotKeys> keys, std::ostream& report)
        : m_keys(std::move(keys)), m_report(report) {}

    platform::HotKeyStatus Register(ui::WindowHandle window, int id, unsigned modifiers,
                                    unsigned virtualKey) override;
    bool Unregister(ui::WindowHandle window, int id) override { return m_keys->Unregister(window, id); }

private:
    std::unique_ptr<platform::HotKeys> m_keys;
    std::ostream& m_report;
    bool m_told = false;
};

}  // namespace portal
