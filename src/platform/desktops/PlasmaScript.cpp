#include "platform/desktops/PlasmaScript.h"

#include <cstdint>
#include <cstdio>

#include "platform/desktops/FileUri.h"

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
    if (first < 0x80) {
        ++at;
        return first;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2, code = first & 0x1F, least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, code = first & 0x0F, least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, code = first & 0x07, least = 0x10000;
    } else {
        ++at;
        return 0xFFFD;
    }
    if (at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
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

std::string PlasmaWallpaperScript(const std::string& path, platform::Placement placement) {
    std::string script = "var all = desktops();\nfor (var i = 0; i < all.length; ++i) {\n    var d = all[i];\n";
    if (path.empty()) {
        script +=
            "    d.wallpaperPlugin = 'org.kde.color';\n"
            "    d.currentConfigGroup = ['Wallpaper', 'org.kde.color', 'General'];\n"
            "    d.writeConfig('Color', '0,0,0');\n";
    } else {
        const int fillMode = placement == platform::Placement::Centered ? kFillModePad : kFillModeTile;
        script +=
            "    d.wallpaperPlugin = 'org.kde.image';\n"
            "    d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
            "    d.writeConfig('Image', " + JavaScriptStringLiteral(FileUri(path)) + ");\n"
            "    d.writeConfig('FillMode', " + std::to_string(fillMode) + ");\n";
    }
    script += "}\n";
    return script;
}

std::string PlasmaForgetPictureScript() {
    return "var all = desktops();\n"
           "for (var i = 0; i < all.length; ++i) {\n"
           "    var d = all[i];\n"
           "    if (d.wallpaperPlugin != 'org.kde.image') continue;\n"
           "    d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
           "    d.writeConfig('Image', '');\n"
           "}\n";
}

}  // namespace desktops
