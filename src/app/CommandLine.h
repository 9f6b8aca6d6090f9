#pragma once

#include <string>

#include "platform/Requests.h"

namespace app {

// What the command line asks of this run: start the program (or show the one that runs, as a
// start always does), print the help, send a command to the running program, or nothing
// because the line is wrong. Single-dash arguments (`-platform`, `-display`…) are the window
// system's and go to it untouched.
struct CommandLineChoice {
    enum class Action { Start, Help, Send, Wrong };
    Action action = Action::Start;
    platform::Request request = platform::Request::Show;  // what Send sends
    std::string option;                                     // the option given for Send
    std::string problem;                                    // what is wrong, for Wrong
};

CommandLineChoice ReadCommandLine(int argc, const char* const* argv);

}  // namespace app
