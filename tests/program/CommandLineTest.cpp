// What a command line asks for: a start, the help, one command for the running program, or a
// mistake said back; the window system's own single-dash options pass untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using app::CommandLineChoice;
using Action = CommandLineChoice::Action;

CommandLineChoice Read(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "tavolin");
    return app::ReadCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, EachCommandIsSentAsItsRequest) {
    const std::pair<const char*, platform::Request> commands[] = {
        {"--next", platform::Request::Next},
        {"--previous", platform::Request::Previous},
        {"--toggle-timer", platform::Request::ToggleTimer},
        {"--remove", platform::Request::Remove},
        {"--remove-stop-timer", platform::Request::RemoveStopTimer},
        {"--show", platform::Request::Show},
        {"--quit", platform::Request::Quit},
    };
    for (const auto& [option, request] : commands) {
        CommandLineChoice choice = Read({option});
        EXPECT_EQ(choice.action, Action::Send) << option;
        EXPECT_EQ(choice.request, request) << option;
        EXPECT_EQ(choice.option, option);
        // The window system's options may stand beside it.
        EXPECT_EQ(Read({"-platform", "xcb", option}).request, request) << option;
    }
}

TEST(CommandLine, NothingOrTheWindowSystemsOptionsStartTheProgram) {
    EXPECT_EQ(Read({}).action, Action::Start);
    EXPECT_EQ(Read({"-platform", "offscreen"}).action, Action::Start);
    EXPECT_EQ(Read({"-display", ":1", "-reverse"}).action, Action::Start);
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
    for (std::vector<const char*> line : {std::vector<const char*>{"--help"}, {"-h"}, {"--next", "--help"},
                                          {"--bogus", "-h"}, {"--next", "--quit", "--help"}}) {
        EXPECT_EQ(Read(line).action, Action::Help) << line.front();
    }
}

TEST(CommandLine, MistakesAreSaidBackNotStarted) {
    const struct {
        std::vector<const char*> line;
        const char* said;
    } cases[] = {
        {{"--nxt"}, "unknown option --nxt"},
        {{"--next=2"}, "unknown option --next=2"},
        {{"--NEXT"}, "unknown option --NEXT"},
        {{"--"}, "unknown option --"},
        {{"--next", "--previous"}, "one command at a time: --next and --previous"},
        {{"--quit", "--quit"}, "one command at a time: --quit and --quit"},
    };
    for (const auto& c : cases) {
        CommandLineChoice choice = Read(c.line);
        EXPECT_EQ(choice.action, Action::Wrong) << c.said;
        EXPECT_EQ(choice.problem, c.said);
    }
}

}  // namespace
