/*
 * Converts between the named FILETYPE and hot key fields and the ordered arrays the rest of the
 * program uses, through the member-pointer tables in Settings.h. This way index i matches
 * kFileTypes[i], or hot key i+1.
 */
#include "settings/Settings.h"

namespace settings {

FileTypes Settings::EnabledFileTypes() const {
    FileTypes values{};
    for (int i = 0; i < kFileTypeCount; ++i) values[i] = this->*kFileTypeFields[i];
    return values;
}

void Settings::SetFileTypes(const FileTypes& values) {
    for (int i = 0; i < kFileTypeCount; ++i) this->*kFileTypeFields[i] = values[i];
}

HotKeyValues Settings::HotKeys() const {
    HotKeyValues values{};
    for (int i = 0; i < kHotKeyCount; ++i) values[i] = {this->*kHotKeyFields[i].mod, this->*kHotKeyFields[i].key};
    return values;
}

void Settings::SetHotKeys(const HotKeyValues& values) {
    for (int i = 0; i < kHotKeyCount; ++i) {
        this->*kHotKeyFields[i].mod = values[i].mod;
        this->*kHotKeyFields[i].key = values[i].key;
    }
}

}  // namespace settings
