// Hot keys where keys cannot be grabbed: nothing registers, and the user hears once how to bind
// the keys in the desktop instead.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/session/ShellCommandHotKeys.h"

namespace {

using platform::HotKeyStatus;

// A zero key (the fourth argument) gives NoKey and says nothing. Each real key gives Unavailable,
// and the stream receives a single line however many calls come.
TEST(ShellCommandHotKeysTest, RegistersNothingAndNamesTheCommandsOnce) {
    std::ostringstream told;
    session::ShellCommandHotKeys hotKeys(told);
    const ui::WindowHandle window = 1;
    EXPECT_EQ(hotKeys.Register(window, 1, 0, 0), HotKeyStatus::NoKey);
    EXPECT_EQ(told.str(), "") << "a hot key without a key is no hot key";
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(hotKeys.Register(window, id, 2 | 1, 0x70 + id), HotKeyStatus::Unavailable);
    EXPECT_EQ(hotKeys.Register(window, 1, 2, 0x70), HotKeyStatus::Unavailable) << "again, after the options";
    // Nothing was ever registered, so Unregister reports false.
    EXPECT_FALSE(hotKeys.Unregister(window, 1));

    const std::string line = told.str();
    EXPECT_EQ(line.find("tavolin: "), 0u) << line;
    // The only newline is the last character.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
    for (const char* command : {"tavolin --next", "--previous", "--toggle-timer", "--remove", "--remove-stop-timer"}) {
        EXPECT_NE(line.find(command), std::string::npos) << command << " in " << line;
    }
    EXPECT_NE(line.find("shortcut settings"), std::string::npos) << line;
}

}  // namespace
