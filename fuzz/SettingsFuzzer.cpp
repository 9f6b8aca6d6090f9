// Any bytes as Tavolin.ini: every key the program reads is read, and a value written is the
// value read back afterwards, whatever the file held before.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "base/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratchFile("Tavolin.ini", data, size);
    base::IniFile settings(path);
    for (const char* key : {"WatchDir", "AddlistStyle", "CancelRate", "HotKey1 Mod", "HotKey1 ID "}) {
        (void)settings.GetInt("OPTION", key, 0);
    }
    (void)settings.GetInt("MAIN", "wallNum", 0);
    (void)settings.GetString("MAIN", "WallDir", "Default");
    if (!settings.WriteInt("OPTION", "Style", 7)) return 0;  // a file the store refuses to rewrite
    if (settings.GetInt("OPTION", "Style", 0) != 7) fuzz::PropertyBroken("a written setting reads back otherwise");
    if (!settings.WriteString("MAIN", "WallDir", "/写真/a b")) return 0;
    if (settings.GetString("MAIN", "WallDir", "") != "/写真/a b") {
        fuzz::PropertyBroken("a written folder reads back otherwise");
    }
    if (settings.GetInt("OPTION", "Style", 0) != 7) fuzz::PropertyBroken("a second write lost the first");
    return 0;
}
