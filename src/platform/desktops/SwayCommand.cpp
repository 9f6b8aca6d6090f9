#include "platform/desktops/SwayCommand.h"

namespace desktops {

namespace {

// The path as one shell word that expands to itself. '$' stands outside the quotes as \$ too:
// sway replaces its own $variables anywhere in a command, except after a backslash.
std::string ShellWord(const std::string& path) {
    std::string word;
    bool quoted = false;
    for (char c : path) {
        if (c == '\'' || c == '"' || c == '$') {
            if (quoted) word += '\'';
            quoted = false;
            word += '\\';
            word += c;
        } else {
            if (!quoted) word += '\'';
            quoted = true;
            word += c;
        }
    }
    if (quoted) word += '\'';
    return word;
}

}  // namespace

base::Result<std::string> SwayBackgroundCommand(const std::string& path, platform::Placement placement) {
    if (path.empty()) return std::string("output * bg #000000 solid_color");
    if (path.find("  ") != std::string::npos) {
        return base::Error{"sway cannot show " + path + ": it folds two blanks in a row in a file name into one"};
    }
    if (path.find_first_of("\r\n") != std::string::npos) {
        return base::Error{"sway cannot show a file whose name holds a line break"};
    }
    const char* mode = placement == platform::Placement::Centered ? "center" : "tile";
    return "output * bg \"" + ShellWord(path) + "\" " + mode + " #000000";
}

}  // namespace desktops
