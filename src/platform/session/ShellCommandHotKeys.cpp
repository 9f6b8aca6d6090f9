/*
 * Registers nothing. m_told makes the report appear once per object, on the first call with a
 * nonzero key, and Unregister answers false because no key was ever held.
 */
#include "platform/session/ShellCommandHotKeys.h"

namespace session {

platform::HotKeyStatus ShellCommandHotKeys::Register(ui::WindowHandle, int, unsigned, unsigned virtualKey) {
    if (virtualKey == 0) return platform::HotKeyStatus::NoKey;
    if (!m_told) {
        m_told = true;
        // One write, so that lines from other threads never cut into it.
        m_report << "tavolin: global hot keys cannot be registered in this session; bind keys in the desktop's "
                    "shortcut settings to tavolin --next, --previous, --toggle-timer, --remove and "
                    "--remove-stop-timer\n"
                 << std::flush;
    }
    return platform::HotKeyStatus::Unavailable;
}

bool ShellCommandHotKeys::Unregister(ui::WindowHandle, int) { return false; }

}  // namespace session
