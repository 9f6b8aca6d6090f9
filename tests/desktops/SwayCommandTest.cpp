// The sway command for a path: the path survives sway's parser and its shell-word expansion
// unchanged (the real sway proves it in SwayDesktopTest); names sway cannot take are refused.

#include <gtest/gtest.h>

#include "platform/desktops/SwayCommand.h"

namespace {

using desktops::SwayBackgroundCommand;
using platform::Placement;

// One expected result: a path and placement, and the exact command string SwayBackgroundCommand
// must return for them.
struct CommandCase {
    const char* path;
    Placement placement;
    const char* command;
};

class SwayCommandTest : public ::testing::TestWithParam<CommandCase> {};

// Ok is asserted first, so Value is read only when a command was built.
TEST_P(SwayCommandTest, QuotesThePathForSway) {
    const CommandCase& c = GetParam();
    base::Result<std::string> command = SwayBackgroundCommand(c.path, c.placement);
    ASSERT_TRUE(command.Ok()) << command.GetError().message;
    EXPECT_EQ(command.Value(), c.command);
}

// In these cases each $ and double quote closes the single quotes, is written backslash-escaped,
// and reopens them, and a single quote becomes '\''; in the last quoted case nothing is reopened
// at the end of the path. An empty path gives a plain black colour with no file.
INSTANTIATE_TEST_SUITE_P(
    Paths, SwayCommandTest,
    ::testing::Values(CommandCase{"/w/a.bmp", Placement::Centered, R"(output * bg "'/w/a.bmp'" center #000000)"},
                      CommandCase{"/w/a.bmp", Placement::Tiled, R"(output * bg "'/w/a.bmp'" tile #000000)"},
                      CommandCase{"/w/$(rm x) `y` $HOME.png", Placement::Tiled,
                                  R"(output * bg "'/w/'\$'(rm x) `y` '\$'HOME.png'" tile #000000)"},
                      CommandCase{"/w/it's \"q\".png", Placement::Centered,
                                  R"(output * bg "'/w/it'\''s '\"'q'\"'.png'" center #000000)"},
                      CommandCase{"/w/'\"", Placement::Centered, R"(output * bg "'/w/'\'\"" center #000000)"},
                      CommandCase{"", Placement::Tiled, "output * bg #000000 solid_color"}));

// Two blanks in a row, a line feed or a carriage return in the path each make the command fail
// rather than be built.
TEST(SwayCommandRefusalTest, RefusesNamesSwayCannotTake) {
    for (const char* path : {"/w/two  blanks.png", "/w/line\nbreak.png", "/w/return\r.png"}) {
        base::Result<std::string> command = SwayBackgroundCommand(path, Placement::Tiled);
        EXPECT_FALSE(command.Ok()) << path;
    }
}

}  // namespace
