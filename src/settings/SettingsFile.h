#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/IniFile.h"
#include "base/Result.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"

namespace settings {

// What one read of the settings file gave: every setting, and why the file could not be read
// when it exists but cannot be (every setting then has its default, as for a missing file).
struct SettingsRead {
    Settings values;
    std::optional<std::string> problem;
};

// Tavolin.ini beside the executable, read and written through the table of its keys
// (SettingsTable.h): one read at start gives every setting; a write names the settings that
// changed and stores them, in the table's order, in one replace of the file. A failed write
// leaves the old file whole; the caller goes on with the values in memory. Any thread may use
// it (the store serialises its reads and writes).
class SettingsFile {
public:
    explicit SettingsFile(std::string path) : m_store(std::move(path)) {}

    const std::string& Path() const { return m_store.Path(); }

    SettingsRead Read() const;

    // The keys `writer` writes (the options sheet's thirty, a registration's folder and choices).
    base::Status Write(const Settings& settings, WrittenBy writer);
    // The one key whose field this is.
    base::Status WriteOne(const Settings& settings, int Settings::*field);

private:
    base::Status WriteKeys(const Settings& settings, const std::function<bool(const SettingKey&)>& chosen);

    base::IniFile m_store;
};

}  // namespace settings
