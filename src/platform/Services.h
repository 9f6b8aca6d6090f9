#pragma once

#include "platform/Cursor.h"
#include "platform/Desktop.h"
#include "platform/DirectoryWatch.h"
#include "platform/HotKeys.h"
#include "platform/ImageLibrary.h"
#include "platform/Requests.h"
#include "platform/Screen.h"
#include "platform/Tray.h"

namespace platform {

// The outside world as the program sees it. main() fills it with the real backends, the test
// harness with the headless ones; nothing else knows which run.
struct Services {
    Screen& screen;
    Desktop& desktop;
    ImageLibrary& images;
    DirectoryWatchFactory& watches;
    HotKeys& hotKeys;
    Tray& tray;
    Cursor& cursor;
    Requests& requests;
};

}  // namespace platform
