#include "base/IniFile.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Collation.h"
#include "base/FileSystem.h"
#include "base/TextFile.h"

namespace base {

namespace {

// CR counts as a blank so that a last line written with CR LF but cut before its LF still
// reads cleanly.
constexpr std::string_view kBlanks = " \t\r";
// The characters C's isspace() accepts in the "C" locale, which atoi skips.
constexpr std::string_view kAtoiSpace = " \t\n\v\f\r";
constexpr size_t kNone = std::string::npos;

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;   // section or key name, blanks trimmed
    std::string_view value;  // for keys: the text after the first '=', blanks trimmed
};

ParsedLine ParseLine(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == '[') {
        const size_t close = trimmed.find(']');
        if (close == std::string_view::npos) {
            return {};
        }
        return {LineKind::Section, Trim(trimmed.substr(1, close - 1)), {}};
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    const std::string_view name = Trim(line.substr(0, equals));
    if (name.empty()) {
        return {};
    }
    return {LineKind::Key, name, Trim(line.substr(equals + 1))};
}

// Trimming both names is what lets "HotKey1 ID " find "HotKey1 ID" and the other way round.
bool NamesMatch(std::string_view fromFile, std::string_view fromCaller) {
    return EqualsIgnoreAsciiCase(Trim(fromFile), Trim(fromCaller));
}

// Where a key lives in the file's lines. Only the first section and the first key of a
// name count, as duplicates are ignored when reading.
struct KeyLocation {
    size_t sectionLine = kNone;
    size_t sectionEnd = kNone;  // the next section's header, or the number of lines
    size_t keyLine = kNone;
};

size_t FindSection(const std::vector<std::string>& lines, std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines[i]);
        if (parsed.kind == LineKind::Section && NamesMatch(parsed.name, section)) {
            return i;
        }
    }
    return kNone;
}

KeyLocation Locate(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
    KeyLocation location;
    location.sectionLine = FindSection(lines, section);
    if (location.sectionLine == kNone) {
        return location;
    }
    location.sectionEnd = lines.size();
    for (size_t i = location.sectionLine + 1; i < lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines[i]);
        if (parsed.kind == LineKind::Section) {
            location.sectionEnd = i;
            break;
        }
        if (location.keyLine == kNone && parsed.kind == LineKind::Key && NamesMatch(parsed.name, key)) {
            location.keyLine = i;
        }
    }
    return location;
}

// A new key goes after the section's last non-blank line, so the blank lines that separate
// it from the next section stay where they are.
size_t InsertionPoint(const std::vector<std::string>& lines, const KeyLocation& location) {
    size_t point = location.sectionLine + 1;
    for (size_t i = point; i < location.sectionEnd; ++i) {
        if (!Trim(lines[i]).empty()) {
            point = i + 1;
        }
    }
    return point;
}

// A line break inside a value would end the line early and turn the rest into lines of its
// own, so the value stops at the first one.
std::string SingleLine(const std::string& value) {
    return value.substr(0, value.find_first_of("\r\n"));
}

void SetValue(std::vector<std::string>& lines, const std::string& section, const std::string& key,
              const std::string& value) {
    std::string keyLine = key + "=" + SingleLine(value);
    const KeyLocation location = Locate(lines, section, key);
    if (location.keyLine != kNone) {
        lines[location.keyLine] = std::move(keyLine);
    } else if (location.sectionLine != kNone) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(InsertionPoint(lines, location)),
                     std::move(keyLine));
    } else {
        if (!lines.empty() && !Trim(lines.back()).empty()) {
            lines.emplace_back();
        }
        lines.push_back("[" + section + "]");
        lines.push_back(std::move(keyLine));
    }
}

std::optional<std::string> LookUp(const std::vector<std::string>& lines, const std::string& section,
                                  const std::string& key) {
    const KeyLocation location = Locate(lines, section, key);
    if (location.keyLine == kNone) {
        return std::nullopt;
    }
    return std::string(ParseLine(lines[location.keyLine]).value);
}

// Reading never fails: a file that is missing or unreadable simply has no keys.
std::optional<std::string> LookUp(const std::string& path, const std::string& section, const std::string& key) {
    Result<std::vector<std::string>> lines = ReadLines(path);
    if (!lines) {
        return std::nullopt;
    }
    return LookUp(lines.Value(), section, key);
}

// A missing file is an empty one, but an existing file that cannot be read must not be
// overwritten with only the new key.
Result<FileLines> LinesForUpdate(const std::string& path) {
    if (!PathExists(path)) {
        return FileLines{};
    }
    return ReadFileLines(path);
}

}  // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

int IniFile::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    std::lock_guard lock(m_mutex);
    const std::optional<std::string> value = LookUp(m_path, section, key);
    return value ? ParseIntLikeAtoi(*value) : defaultValue;
}

std::string IniFile::GetString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    std::lock_guard lock(m_mutex);
    std::optional<std::string> value = LookUp(m_path, section, key);
    return value ? std::move(*value) : defaultValue;
}

Result<IniFile::Contents> IniFile::Read() const {
    std::lock_guard lock(m_mutex);
    Contents contents;
    if (!PathExists(m_path)) {
        return contents;
    }
    Result<std::vector<std::string>> lines = ReadLines(m_path);
    if (!lines) {
        return lines.GetError();
    }
    contents.m_lines = std::move(lines.Value());
    return contents;
}

int IniFile::Contents::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    const std::optional<std::string> value = LookUp(m_lines, section, key);
    return value ? ParseIntLikeAtoi(*value) : defaultValue;
}

std::string IniFile::Contents::GetString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) const {
    std::optional<std::string> value = LookUp(m_lines, section, key);
    return value ? std::move(*value) : defaultValue;
}

Status IniFile::WriteInt(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

Status IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    std::lock_guard lock(m_mutex);
    Result<FileLines> file = LinesForUpdate(m_path);
    if (!file) {
        return file.GetError();
    }
    SetValue(file.Value().lines, section, key, value);
    return WriteLinesCrLf(m_path, file.Value().lines, file.Value().mark);
}

Status IniFile::Write(const std::vector<Entry>& entries) {
    std::lock_guard lock(m_mutex);
    Result<FileLines> file = LinesForUpdate(m_path);
    if (!file) {
        return file.GetError();
    }
    for (const Entry& entry : entries) {
        SetValue(file.Value().lines, entry.section, entry.key, entry.value);
    }
    return WriteLinesCrLf(m_path, file.Value().lines, file.Value().mark);
}

int ParseIntLikeAtoi(const std::string& text) {
    size_t i = text.find_first_not_of(kAtoiSpace);
    if (i == std::string::npos) {
        return 0;
    }
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32 instead of overflowing.
    std::uint32_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    const std::uint32_t bits = negative ? 0u - magnitude : magnitude;
    return static_cast<int>(bits);  // two's complement conversion, defined since C++20
}

}  // namespace base
