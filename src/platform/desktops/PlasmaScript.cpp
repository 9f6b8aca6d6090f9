/*
 * Builds the JavaScript that the Plasma shell runs and parses what it prints. Text enters a script
 * only through JavaScriptStringLiteral, which decodes UTF-8 with NextCodePoint and escapes
 * everything except plain ASCII. PlasmaWallpaperFor chooses the plugin and settings for a path,
 * and the script builders write them on the desktops. CheckPlasmaReadBack splits the printed lines
 * and compares each desktop with the wallpaper wanted for its screen corner, decoding file URLs on
 * both sides before comparing.
 */
#include "platform/desktops/PlasmaScript.h"

#include <QString>
#include <QUrl>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/TextFile.h"
#include "platform/desktops/FileUri.h"
#include "platform/desktops/PlasmaPagePackage.h"
#include "platform/page/PageFile.h"

namespace desktops {

namespace {

// Plasma's image plugin fill modes.
constexpr int kFillModePad = 6;   // centred, the rest of the screen in the background colour
constexpr int kFillModeTile = 3;

// The next code point of `text` from `at`, advancing `at`; U+FFFD for a byte that does not
// begin a well-formed UTF-8 sequence (overlong forms and surrogates included).
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    int length = 0;
    char32_t code = 0;
    char32_t least = 0;
    // A byte below 0x80 is a code point of its own.
    if (first < 0x80) {
        ++at;
        return first;
    } else if ((first & 0xE0) == 0xC0) {
        // Lead byte 110xxxxx: two bytes with five payload bits. "least" is the smallest value that
        // needs this length, and it is used below to reject overlong forms.
        length = 2, code = first & 0x1F, least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, code = first & 0x0F, least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, code = first & 0x07, least = 0x10000;
    } else {
        // A continuation byte, or a lead byte longer than four, cannot start a sequence.
        ++at;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text yields U+FFFD. Only the lead byte is consumed, so
    // the following bytes are read afresh.
    if (at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // Each continuation byte must match 10xxxxxx and adds six bits. For example, E2 82 AC gives
    // 0x2, then 0x82, then 0x20AC.
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, values beyond U+10FFFF and surrogate values are all rejected. In every error
    // case exactly one byte is consumed.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return 0xFFFD;
    }
    at += length;
    return code;
}

void AppendUnitEscape(std::string& out, std::uint32_t unit) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
    out += escape;
}

// Printable ASCII stays literal, except the quotes, the backslash, and '<', '>' and '&'.
bool PlainInLiteral(char32_t code) {
    return code >= 0x20 && code < 0x7F && code != '\'' && code != '"' && code != '\\' && code != '<' &&
           code != '>' && code != '&';
}

}  // namespace

std::string JavaScriptStringLiteral(const std::string& text) {
    std::string literal = "'";
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = NextCodePoint(text, at);
        if (PlainInLiteral(code)) {
            literal += static_cast<char>(code);
        } else if (code < 0x10000) {
            AppendUnitEscape(literal, code);
        } else {
            const char32_t offset = code - 0x10000;
            AppendUnitEscape(literal, 0xD800 + (offset >> 10));
            AppendUnitEscape(literal, 0xDC00 + (offset & 0x3FF));
        }
    }
    literal += '\'';
    return literal;
}

PlasmaWallpaper PlasmaWallpaperFor(const std::string& path, platform::Placement placement) {
    // No path means black through the colour plugin. Pages are recognised by page::IsPagePath and
    // carry no fill mode.
    if (path.empty()) return {"org.kde.color", "Color", "0,0,0"};
    if (page::IsPagePath(path)) return {kPlasmaPagePlugin, "Page", FileUri(path)};
    // Centered maps to pad; every other placement maps to tile.
    const int fillMode = placement == platform::Placement::Centered ? kFillModePad : kFillModeTile;
    return {"org.kde.image", "Image", FileUri(path), fillMode};
}

std::string PlasmaWallpaperScript(const PlasmaWallpaper& wallpaper) {
    const std::string plugin = JavaScriptStringLiteral(wallpaper.plugin);
    std::string script = "var all = desktops();\nfor (var i = 0; i < all.length; ++i) {\n    var d = all[i];\n";
    script += "    d.wallpaperPlugin = " + plugin + ";\n";
    script += "    d.currentConfigGroup = ['Wallpaper', " + plugin + ", 'General'];\n";
    script += "    d.writeConfig(" + JavaScriptStringLiteral(wallpaper.key) + ", " +
              JavaScriptStringLiteral(wallpaper.value) + ");\n";
    // Only the image plugin is given a non-negative fill mode, so only it gets FillMode written.
    if (wallpaper.fillMode >= 0) script += "    d.writeConfig('FillMode', " + std::to_string(wallpaper.fillMode) + ");\n";
    script += "}\n";
    return script;
}

std::string PlasmaWallpaperScript(const std::string& path, platform::Placement placement) {
    return PlasmaWallpaperScript(PlasmaWallpaperFor(path, placement));
}

std::string PlasmaScreenWallpapersScript(const std::vector<PlasmaScreenWallpaper>& wallpapers) {
    std::string script = "var wanted = [\n";
    for (const PlasmaScreenWallpaper& each : wallpapers) {
        const PlasmaWallpaper& w = each.wallpaper;
        // Every entry carries a fillMode, -1 included; the script's own check skips negative
        // values.
        script += "    {x: " + std::to_string(each.x) + ", y: " + std::to_string(each.y) +
                  ", plugin: " + JavaScriptStringLiteral(w.plugin) + ", key: " + JavaScriptStringLiteral(w.key) +
                  ", value: " + JavaScriptStringLiteral(w.value) + ", fillMode: " + std::to_string(w.fillMode) + "},\n";
    }
    // In the script, a desktop on no screen, or on a screen whose corner matches no entry, takes
    // wanted[0].
    script += "];\n"
              "function wantedOn(screen) {\n"
              "    var g = screen >= 0 ? screenGeometry(screen) : null;\n"
              "    for (var k = 0; g && k < wanted.length; ++k) {\n"
              "        if (wanted[k].x == g.x && wanted[k].y == g.y) return wanted[k];\n"
              "    }\n"
              "    return wanted[0];\n"
              "}\n"
              "var all = desktops();\n"
              "for (var i = 0; i < all.length; ++i) {\n"
              "    var d = all[i];\n"
              "    var w = wantedOn(d.screen);\n"
              "    d.wallpaperPlugin = w.plugin;\n"
              "    d.currentConfigGroup = ['Wallpaper', w.plugin, 'General'];\n"
              "    d.writeConfig(w.key, w.value);\n"
              "    if (w.fillMode >= 0) d.writeConfig('FillMode', w.fillMode);\n"
              "}\n";
    return script;
}

// Only the image and page plugins are emptied; a desktop using any other plugin is left as it is.
std::string PlasmaForgetFileScript() {
    return "var all = desktops();\n"
           "for (var i = 0; i < all.length; ++i) {\n"
           "    var d = all[i];\n"
           "    if (d.wallpaperPlugin == 'org.kde.image') {\n"
           "        d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
           "        d.writeConfig('Image', '');\n"
           "    } else if (d.wallpaperPlugin == " + JavaScriptStringLiteral(kPlasmaPagePlugin) + ") {\n"
           "        d.currentConfigGroup = ['Wallpaper', d.wallpaperPlugin, 'General'];\n"
           "        d.writeConfig('Page', '');\n"
           "    }\n"
           "}\n";
}

// Each desktop switches to its own plugin's config group before reading, and missing keys read as
// ''. The escapes are doubled so that the JavaScript, not C++, produces the tabs and newlines.
std::string PlasmaReadBackScript() {
    return "var all = desktops();\n"
           "var kept = '';\n"
           "for (var i = 0; i < all.length; ++i) {\n"
           "    var d = all[i];\n"
           "    var g = d.screen >= 0 ? screenGeometry(d.screen) : null;\n"
           "    d.currentConfigGroup = ['Wallpaper', d.wallpaperPlugin, 'General'];\n"
           "    kept += (g ? g.x + ',' + g.y : '') + '\\t' + d.wallpaperPlugin + '\\t' + d.readConfig('Image', '') +\n"
           "            '\\t' + d.readConfig('FillMode', '') + '\\t' + d.readConfig('Page', '') + '\\n';\n"
           "}\n"
           "print(kept);\n";
}

namespace {

// The file a setting names: a file:// URL decoded, a plain path as it is.
std::string NamedFile(const std::string& setting) {
    // Values not starting with "file:" are compared as given. File URLs are decoded to local
    // paths, so different escapings of one file compare equal.
    if (!setting.starts_with("file:")) return setting;
    const QUrl url(QString::fromUtf8(setting.data(), static_cast<qsizetype>(setting.size())));
    return url.toLocalFile().toStdString();
}

}  // namespace

namespace {

// One desktop's line of the read-back: its screen's corner, then what it keeps.
struct KeptLine {
    std::string corner;
    std::string plugin, image, fillMode, page;
};

std::vector<KeptLine> KeptLines(const std::string& printed) {
    std::vector<KeptLine> kept;
    for (const std::string& line : base::SplitLines(printed)) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        // Splits on every tab and keeps empty fields. resize(5) pads short lines with empty
        // strings and drops any extra fields.
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        fields.resize(5);
        kept.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    return kept;
}

base::Status CheckKept(const KeptLine& kept, const PlasmaWallpaper& wanted) {
    if (kept.plugin != wanted.plugin) {
        return base::Error{"KDE Plasma kept the wallpaper plugin " + kept.plugin + " instead of " + wanted.plugin};
    }
    // Image and Page are read from their own columns. Any other key, the colour, is compared with
    // itself, so only its plugin is checked.
    const std::string& file = wanted.key == "Image" ? kept.image : wanted.key == "Page" ? kept.page : wanted.value;
    if (NamedFile(file) != NamedFile(wanted.value)) {
        return base::Error{"KDE Plasma kept " + wanted.key + " " + file + " instead of " + wanted.value};
    }
    // FillMode is compared as text: a wanted 6 must read back as "6".
    if (wanted.fillMode >= 0 && kept.fillMode != std::to_string(wanted.fillMode)) {
        return base::Error{"KDE Plasma kept FillMode " + kept.fillMode + " instead of " + std::to_string(wanted.fillMode)};
    }
    return {};
}

// The wallpaper wanted on the screen with that corner: its own, else the first.
const PlasmaWallpaper& WantedAt(const std::string& corner, const std::vector<PlasmaScreenWallpaper>& wanted) {
    for (const PlasmaScreenWallpaper& each : wanted) {
        if (corner == std::to_string(each.x) + "," + std::to_string(each.y)) return each.wallpaper;
    }
    // Falls back to the first entry, as the script does. CheckPlasmaReadBack rejects an empty list
    // before this is reached.
    return wanted.front().wallpaper;
}

}  // namespace

base::Status CheckPlasmaReadBack(const std::string& printed, const PlasmaWallpaper& wanted) {
    // A single wallpaper is wrapped as one entry at 0,0. With one entry, every desktop is checked
    // against it whatever its corner.
    return CheckPlasmaReadBack(printed, std::vector<PlasmaScreenWallpaper>{{0, 0, wanted}});
}

base::Status CheckPlasmaReadBack(const std::string& printed, const std::vector<PlasmaScreenWallpaper>& wanted) {
    const std::vector<KeptLine> kept = KeptLines(printed);
    if (kept.empty()) return base::Error{"KDE Plasma reported no desktop"};
    // This check must come before the loop, because WantedAt reads front() without testing for an
    // empty list.
    if (wanted.empty()) return base::Error{"no wallpaper was asked for"};
    for (const KeptLine& line : kept) {
        base::Status same = CheckKept(line, wanted.size() == 1 ? wanted.front().wallpaper : WantedAt(line.corner, wanted));
        if (!same) return same;
    }
    return {};
}

}  // namespace desktops
