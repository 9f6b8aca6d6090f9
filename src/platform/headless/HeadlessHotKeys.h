#pragma once

#include <map>
#include <set>
#include <utility>

#include "platform/HotKeys.h"

namespace headless {

// A registry of hot keys the test presses. Combinations marked as taken by another program
// refuse registration, as do key 0 and a second registration of the same combination.
// Combinations marked as kept by the system register (and say so) but never arrive.
class HeadlessHotKeys final : public platform::HotKeys {
public:
    platform::HotKeyStatus Register(ui::WindowHandle window, int id, unsigned modifiers,
                                    unsigned virtualKey) override;
    bool Unregister(ui::WindowHandle window, int id) override;

    // Another program holds the combination.
    void TakeByOtherProgram(unsigned modifiers, unsigned virtualKey);
    // The system spends the combination on an action of its own.
    void KeepForSystem(unsigned modifiers, unsigned virtualKey);
    // The user pressed the combination: WM_HOTKEY is posted to the window that holds it.
    // False when nobody holds it.
    bool Press(unsigned modifiers, unsigned virtualKey);
    bool IsRegistered(ui::WindowHandle window, int id) const;
    std::size_t RegisteredCount() const { return m_registered.size(); }

private:
    using Combination = std::pair<unsigned, unsigned>;
    struct Registration {
        ui::WindowHandle window;
        int id;
    };
    std::map<Combination, Registration> m_registered;
    std::set<Combination> m_taken;
    std::set<Combination> m_keptBySystem;
};

}  // namespace headless
