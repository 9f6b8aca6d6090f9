#pragma once

#include <xcb/xcb.h>

#include <string>
#include <vector>

namespace testing_support {

// Monitors of a test's choice on the X server of $DISPLAY, through RandR 1.5: the first takes
// over the screen's output, so that the server's own monitor for it gives way; the others
// have no output of their own, as when one output is split into several monitors (docks,
// large screens). They go with the object, and the server's own monitor comes back.
class TestMonitors {
public:
    struct Monitor {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool primary = false;
    };

    TestMonitors();
    ~TestMonitors();
    TestMonitors(const TestMonitors&) = delete;
    TestMonitors& operator=(const TestMonitors&) = delete;

    // Replaces the monitors; false, with the reason in Error(), when the server refuses.
    bool Set(const std::vector<Monitor>& monitors);
    const std::string& Error() const { return m_error; }

private:
    void Clear();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::vector<xcb_atom_t> m_names;
    std::string m_error;
};

}  // namespace testing_support
