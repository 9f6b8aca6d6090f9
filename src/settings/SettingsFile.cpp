#include "settings/SettingsFile.h"

#include <vector>

namespace settings {

namespace {

// The value of the field as the file holds it.
std::string Text(const Settings& settings, const Field& field) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& value = settings.*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                return value;
            } else {
                return std::to_string(value);
            }
        },
        field);
}

// Sets the field from the file, or leaves its default when the key is missing.
void ReadField(Settings& settings, const base::IniFile::Contents& file, const SettingKey& row) {
    std::visit(
        [&](auto member) {
            auto& value = settings.*member;
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                value = file.GetString(row.section, row.key, value);
            } else {
                value = static_cast<Value>(file.GetInt(row.section, row.key, value));
            }
        },
        row.field);
}

}  // namespace

// A file that exists but cannot be read gives the defaults, which would look like a first
// start; the problem says why.
SettingsRead SettingsFile::Read() const {
    SettingsRead read;
    base::Result<base::IniFile::Contents> file = m_store.Read();
    if (!file) {
        read.problem = file.GetError().message;
        return read;
    }
    for (const SettingKey& row : kSettingKeys) ReadField(read.values, file.Value(), row);
    return read;
}

base::Status SettingsFile::Write(const Settings& settings, WrittenBy writer) {
    return WriteKeys(settings, [writer](const SettingKey& row) { return (row.writtenBy & writer) != 0; });
}

base::Status SettingsFile::WriteOne(const Settings& settings, int Settings::*field) {
    return WriteKeys(settings, [field](const SettingKey& row) { return row.field == Field(field); });
}

base::Status SettingsFile::WriteKeys(const Settings& settings, const std::function<bool(const SettingKey&)>& chosen) {
    std::vector<base::IniFile::Entry> entries;
    for (const SettingKey& row : kSettingKeys) {
        if (chosen(row)) entries.push_back({row.section, row.key, Text(settings, row.field)});
    }
    return m_store.Write(entries);
}

}  // namespace settings
