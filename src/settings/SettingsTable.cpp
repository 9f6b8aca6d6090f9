/*
 * Copies field by field through kSettingKeys, taking only rows whose writtenBy bits overlap
 * writer.
 */
#include "settings/SettingsTable.h"

namespace settings {

void CopyWrittenBy(WrittenBy writer, const Settings& from, Settings& to) {
    for (const SettingKey& row : kSettingKeys) {
        if ((row.writtenBy & writer) == 0) continue;
        std::visit([&](auto member) { to.*member = from.*member; }, row.field);
    }
}

}  // namespace settings
