/*
 * Turns the program's arguments into one CommandLineChoice. A first pass looks only for --help or
 * -h. A second pass matches each argument against the table of long options and keeps the single
 * Send request it finds. A second command or an unknown double-dash option turns the choice into
 * Wrong. Other arguments are passed over, so the choice stays Start when nothing matches.
 */
#include "app/CommandLine.h"

#include <string_view>

namespace app {

namespace {

struct CommandOption {
    std::string_view option;
    platform::Request request;
};

// The hot keys' five actions, the window and the end, as the shell names them.
constexpr CommandOption kCommands[] = {
    {"--next", platform::Request::Next},
    {"--previous", platform::Request::Previous},
    {"--toggle-timer", platform::Request::ToggleTimer},
    {"--remove", platform::Request::Remove},
    {"--remove-stop-timer", platform::Request::RemoveStopTimer},
    {"--show", platform::Request::Show},
    {"--quit", platform::Request::Quit},
};

// Only exact matches count: --nex or --next=1 finds nothing here and is then refused as unknown.
const CommandOption* FindCommand(std::string_view argument) {
    for (const CommandOption& command : kCommands) {
        if (command.option == argument) return &command;
    }
    return nullptr;
}

// request and option keep their defaults, so a Wrong choice carries only its problem text.
CommandLineChoice Wrong(std::string problem) {
    CommandLineChoice choice;
    choice.action = CommandLineChoice::Action::Wrong;
    choice.problem = std::move(problem);
    return choice;
}

}  // namespace

CommandLineChoice ReadCommandLine(int argc, const char* const* argv) {
    CommandLineChoice choice;
    // Whoever asks for help gets it, whatever else the line holds.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            choice.action = CommandLineChoice::Action::Help;
            return choice;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (const CommandOption* command = FindCommand(argument)) {
            // A repeated command is refused as well: --next --next gives Wrong, naming --next
            // twice.
            if (choice.action == CommandLineChoice::Action::Send) {
                return Wrong("one command at a time: " + choice.option + " and " + std::string(argument));
            }
            choice.action = CommandLineChoice::Action::Send;
            choice.request = command->request;
            choice.option = argument;
        } else if (argument.starts_with("--")) {
            return Wrong("unknown option " + std::string(argument));
        }
    }
    return choice;
}

}  // namespace app
