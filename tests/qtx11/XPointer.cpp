/*
 * Opens its own X connection for each call and sends XTEST input to the first screen's root
 * window: two pointer moves, then a press and release of button 1 per click, flushed before
 * disconnecting.
 */
#include "XPointer.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace qtviewtest {

void ClickAt(QPoint global, int clicks) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // A failed connection fails the calling test and returns before any input is sent.
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<int16_t>(global.x()),
                        static_cast<int16_t>(global.y()), 0);
    for (int i = 0; i < clicks; ++i) {
        xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // xcb holds requests in its output buffer until they are flushed, and disconnecting without a
    // flush would drop the fake input.
    xcb_flush(connection);
    xcb_disconnect(connection);
}

}  // namespace qtviewtest
