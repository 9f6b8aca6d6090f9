/*
 * Simulates a hot-key registry for tests. Register files a window and id under their masked
 * modifier and key combination, Press looks the exact combination up and posts WM_HOTKEY through
 * the current runtime's loop, and Unregister removes the entry by window and id. Combinations
 * marked as taken or kept by the system sit in two sets that Register and Press consult.
 */
#include "platform/headless/HeadlessHotKeys.h"

#include <algorithm>

#include "ui/Messages.h"
#include "ui/Runtime.h"

namespace headless {

platform::HotKeyStatus HeadlessHotKeys::Register(ui::WindowHandle window, int id, unsigned modifiers,
                                                 unsigned virtualKey) {
    using platform::HotKeyStatus;
    // Only the low 16 bits count, so modifiers 0x10002 and 2 name the same combination.
    Combination combination{modifiers & 0xFFFF, virtualKey & 0xFFFF};
    if (combination.second == 0) return HotKeyStatus::NoKey;
    if (m_taken.contains(combination) || m_registered.contains(combination)) return HotKeyStatus::Taken;
    // A window may hold each id once, so registering the same pair under a second combination is
    // refused.
    if (IsRegistered(window, id)) return HotKeyStatus::Unavailable;
    m_registered.emplace(combination, Registration{window, id});
    // A kept combination is still stored as registered; only Press drops it.
    return m_keptBySystem.contains(combination) ? HotKeyStatus::KeptBySystem : HotKeyStatus::Registered;
}

bool HeadlessHotKeys::Unregister(ui::WindowHandle window, int id) {
    return std::erase_if(m_registered, [&](const auto& entry) {
               return entry.second.window == window && entry.second.id == id;
           }) > 0;
}

void HeadlessHotKeys::TakeByOtherProgram(unsigned modifiers, unsigned virtualKey) {
    m_taken.insert({modifiers, virtualKey});
}

void HeadlessHotKeys::KeepForSystem(unsigned modifiers, unsigned virtualKey) {
    m_keptBySystem.insert({modifiers, virtualKey});
}

bool HeadlessHotKeys::Press(unsigned modifiers, unsigned virtualKey) {
    if (m_keptBySystem.contains({modifiers, virtualKey})) return false;
    auto it = m_registered.find({modifiers, virtualKey});
    if (it == m_registered.end()) return false;
    // The id goes in wParam, and MakeLParam packs the modifiers and key into lParam; the result is
    // whatever Post returns.
    return ui::Runtime::Current().Loop().Post(it->second.window, ui::WM_HOTKEY, static_cast<ui::WPARAM>(it->second.id),
                                              ui::MakeLParam(static_cast<ui::WORD>(modifiers), static_cast<ui::WORD>(virtualKey)));
}

bool HeadlessHotKeys::IsRegistered(ui::WindowHandle window, int id) const {
    return std::any_of(m_registered.begin(), m_registered.end(), [&](const auto& entry) {
        return entry.second.window == window && entry.second.id == id;
    });
}

}  // namespace headless
