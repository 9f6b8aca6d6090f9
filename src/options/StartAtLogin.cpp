#include "options/StartAtLogin.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "base/FileDescriptor.h"
#include "base/FileSystem.h"
#include "base/TextFile.h"
#include "res/Texts.h"

namespace options {

namespace {

// Characters that make an Exec argument need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters that need a backslash inside the quotes.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The value of `key` in the [Desktop Entry] group, as the file spells it.
std::optional<std::string> EntryValue(const std::vector<std::string>& lines, std::string_view key) {
    bool inEntry = false;
    for (const std::string& line : lines) {
        const std::string_view text = Trimmed(line);
        if (text.starts_with('[')) {
            inEntry = text == "[Desktop Entry]";
            continue;
        }
        if (!inEntry || !text.starts_with(key)) continue;
        const std::string_view rest = Trimmed(text.substr(key.size()));
        if (rest.starts_with('=')) return std::string(Trimmed(rest.substr(1)));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ExecValueFor(const std::string& executable) {
    if (executable.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos) return std::nullopt;
    std::string argument;
    const bool quoted = executable.find_first_of(kReserved) != std::string::npos;
    if (quoted) argument += '"';
    for (char c : executable) {
        if (quoted && kEscapedInQuotes.find(c) != std::string_view::npos) argument += '\\';
        if (c == '%') argument += '%';  // "%%" is a percent sign, not a field code
        argument += c;
    }
    if (quoted) argument += '"';
    // The value itself is a string of the file, whose own escapes apply first: a backslash is
    // written twice, a tab as \t.
    std::string value;
    for (char c : argument) {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '\t') {
            value += "\\t";
        } else {
            value += c;
        }
    }
    return value;
}

std::string AutostartEntryText(const std::string& executable) {
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=") +
           res::text::kProgramName +
           "\n"
           "Comment=Put the pictures of a folder on the desktop one after another\n"
           "Comment[ja]=フォルダの画像を順番に壁紙にします\n"
           "Icon=tavolin\n"
           "Exec=" +
           ExecValueFor(executable).value_or("") + "\n";
}

bool StartsAtLogin(const std::string& entryPath, const std::string& executable) {
    base::Result<std::vector<std::string>> lines = base::ReadLines(entryPath);
    if (!lines) return false;
    if (EntryValue(lines.Value(), "Hidden") == "true") return false;
    const std::optional<std::string> exec = EntryValue(lines.Value(), "Exec");
    return exec && exec == ExecValueFor(executable);
}

base::Status SetStartAtLogin(const std::string& entryPath, const std::string& executable, bool start) {
    if (!start) {
        if (std::remove(entryPath.c_str()) != 0 && errno != ENOENT) {
            return base::FileError("Cannot remove", entryPath, errno);
        }
        return {};
    }
    if (!ExecValueFor(executable)) return base::Error{"The program's path cannot stand in a desktop entry: " + executable};
    const std::size_t slash = entryPath.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (base::Status made = base::MakeFolders(entryPath.substr(0, slash), 0700); !made) return made;
    }
    return base::ReplaceFile(entryPath, AutostartEntryText(executable));
}

}  // namespace options
