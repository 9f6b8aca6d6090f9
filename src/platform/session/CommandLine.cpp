/*
 * Turns the program's arguments into one choice: help, one request to send, or a complaint.
 * Arguments that do not start with "--" are passed over, and each "--word" must name a request
 * through RequestOfWord.
 */
#include "platform/session/CommandLine.h"

#include <string_view>

#include "platform/session/RequestWords.h"

namespace session {

namespace {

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
        if (!argument.starts_with("--")) continue;
        std::optional<platform::Request> request = RequestOfWord(argument.substr(2));
        if (!request) return Wrong("unknown option " + std::string(argument));
        // A second known option, as in "--next --quit", is refused, naming the option kept in
        // choice.option and the new one.
        if (choice.action == CommandLineChoice::Action::Send) {
            return Wrong("one command at a time: " + choice.option + " and " + std::string(argument));
        }
        choice.action = CommandLineChoice::Action::Send;
        choice.request = *request;
        choice.option = argument;
    }
    // With no option at all, the choice keeps its default action.
    return choice;
}

}  // namespace session
