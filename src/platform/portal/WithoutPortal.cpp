/*
 * Wraps another hot-key implementation and passes every registration and unregistration through to
 * it. It prints a single notice that the keys work only while a program window has the focus.
 */
#include "platform/portal/WithoutPortal.h"

namespace portal {

platform::HotKeyStatus WithoutPortal::Register(ui::WindowHandle window, int id, unsigned modifiers,
                                               unsigned virtualKey) {
    // A registration without a key (virtualKey 0) prints nothing, so the notice waits until some
    // key is set.
    if (virtualKey != 0 && !m_told) {
        m_told = true;
        m_report << "tavolin: this Wayland session offers no global shortcuts (no desktop portal with "
                    "GlobalShortcuts); the hot keys work only while a Tavolin window has the focus. Bind keys "
                    "in the desktop's own settings to tavolin --next, --previous, --toggle-timer, --remove "
                    "and --remove-stop-timer instead\n";
    }
    return m_keys->Register(window, id, modifiers, virtualKey);
}

}  // namespace portal
