#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "base/Result.h"

namespace base {

// The settings store: one INI file read and written the way the program's settings have
// always been kept. Section and key names match without regard to ASCII case, and a key
// matches whether or not either side spells it with trailing blanks ("HotKey1 ID " finds
// "HotKey1 ID"). Lines the store does not understand are kept as they are.
//
// Every call reads the file afresh; every write replaces the whole file atomically (temporary
// file in the same directory, flushed, renamed), so a crash never leaves half a file behind.
// Calls from different threads are serialised, so no write is lost. Safe to use from any thread.
class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& Path() const { return m_path; }

    // The file as one read found it, for reading many keys at once. Looks keys up as IniFile
    // does.
    class Contents {
    public:
        int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
        std::string GetString(const std::string& section, const std::string& key,
                              const std::string& defaultValue) const;

    private:
        friend class IniFile;
        std::vector<std::string> m_lines;
    };
    // The whole file in one read; a missing file has no keys. An error when the file exists but
    // cannot be read, with the reason.
    Result<Contents> Read() const;

    // The integer under the key, parsed as C's atoi does (leading blanks, optional sign,
    // digits, anything after them ignored; no digits gives 0), or `defaultValue` when the
    // file, the section or the key is missing.
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const;

    // Writes the value as signed decimal text; creates the file, section or key as needed.
    Status WriteInt(const std::string& section, const std::string& key, int value);
    Status WriteString(const std::string& section, const std::string& key, const std::string& value);

    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    // Writes all the values, in their order, in one replace of the file: a crash while saving
    // leaves either the old file or the new one, never some of the keys.
    Status Write(const std::vector<Entry>& entries);

private:
    std::string m_path;
    mutable std::mutex m_mutex;
};

// C's atoi without its undefined overflow: out-of-range values wrap to 32 bits as the
// settings file's users have always seen them.
int ParseIntLikeAtoi(const std::string& text);

}  // namespace base
