/*
 * Tells a page file from a picture by its name's ending, and finds the local picture a page names
 * as its background. PageBackgroundImage walks the text to each <body> tag and asks AttributeValue
 * for `background`. The value then passes through character-reference decoding, URL-style
 * trimming, a scheme check that admits only file: URLs for this host, query and fragment removal,
 * and percent decoding. A relative result is joined to the page's folder. The case-blind helpers
 * lower only the text side, so every suffix, prefix or name given to them must already be
 * lowercase ASCII.
 */
#include "platform/page/PageFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace page {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    const std::string_view end = text.substr(text.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i) {
        // Only `end` is lowered, so "Wall.HTML" matches ".html", but an uppercase suffix could
        // never match.
        if (LowerAscii(end[i]) != suffix[i]) return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
    // `at` may equal the text's size (a '<' at the very end), which leaves no room and returns
    // false.
    if (text.size() - at < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[at + i]) != prefix[i]) return false;
    }
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The value of attribute `name` inside the tag text (what lies between '<body' and '>').
std::optional<std::string> AttributeValue(std::string_view tag, std::string_view name) {
    // Walks name[=value] pairs in order, so ` bgcolor=white BACKGROUND = 'a b.png'` gives "a
    // b.png" for "background": blanks around '=' are allowed, and a quoted value keeps its spaces.
    size_t at = 0;
    while (at < tag.size()) {
        while (at < tag.size() && (IsSpace(tag[at]) || tag[at] == '/')) ++at;
        const size_t nameStart = at;
        while (at < tag.size() && !IsSpace(tag[at]) && tag[at] != '=' && tag[at] != '/') ++at;
        const std::string_view attribute = tag.substr(nameStart, at - nameStart);
        while (at < tag.size() && IsSpace(tag[at])) ++at;
        std::optional<std::string> value;
        if (at < tag.size() && tag[at] == '=') {
            ++at;
            while (at < tag.size() && IsSpace(tag[at])) ++at;
            if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) {
                const char quote = tag[at++];
                const size_t end = tag.find(quote, at);
                const size_t stop = end == std::string_view::npos ? tag.size() : end;
                value = std::string(tag.substr(at, stop - at));
                // Steps past the closing quote; with no closing quote `stop` is the tag's size, so
                // `at` passes the end and the loop ends.
                at = stop + 1;
            } else {
                const size_t valueStart = at;
                while (at < tag.size() && !IsSpace(tag[at])) ++at;
                value = std::string(tag.substr(valueStart, at - valueStart));
            }
        }
        if (attribute.size() == name.size() && StartsWithNoCase(attribute, 0, name)) {
            // A name with no '=' counts as present with an empty value.
            return value.value_or(std::string());
        }
        // A round that reads neither a name nor a value still moves forward, so the loop always
        // ends.
        if (attribute.empty() && !value) ++at;  // a stray character; step over it
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    // Zero, values above U+10FFFF and surrogate halves become U+FFFD. For example, 0xE9 encodes as
    // the bytes C3 A9.
    if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) code = 0xfffd;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
        out += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += char(0xe0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    } else {
        out += char(0xf0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3f));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    }
}

// The named references a file name may need, and numeric ones; anything else stays as written.
std::string DecodeCharacterReferences(std::string_view text) {
    // Each name keeps its ';', so "&amp" without one is copied as written.
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp;", '&'}, {"quot;", '"'}, {"lt;", '<'}, {"gt;", '>'}, {"apos;", '\''}};
    std::string out;
    for (size_t at = 0; at < text.size();) {
        if (text[at] != '&') {
            out += text[at++];
            continue;
        }
        bool decoded = false;
        for (const auto& [name, character] : kNamed) {
            if (text.substr(at + 1, name.size()) == name) {
                out += character;
                at += 1 + name.size();
                decoded = true;
                break;
            }
        }
        if (!decoded && at + 2 < text.size() && text[at + 1] == '#') {
            const bool hex = text[at + 2] == 'x' || text[at + 2] == 'X';
            size_t digits = at + (hex ? 3 : 2);
            std::uint32_t code = 0;
            const size_t first = digits;
            // At most eight digits are read; any larger value still fits in 32 bits and becomes
            // U+FFFD in AppendUtf8.
            for (; digits < text.size() && digits - first < 8; ++digits) {
                const char c = LowerAscii(text[digits]);
                if (c >= '0' && c <= '9') code = code * (hex ? 16 : 10) + std::uint32_t(c - '0');
                else if (hex && c >= 'a' && c <= 'f') code = code * 16 + std::uint32_t(c - 'a' + 10);
                else break;
            }
            // A numeric reference needs at least one digit and a closing ';'. "&#;" or "&#12x"
            // leaves its '&' as written, and the rest is copied on later rounds.
            if (digits > first && digits < text.size() && text[digits] == ';') {
                AppendUtf8(out, code);
                at = digits + 1;
                decoded = true;
            }
        }
        if (!decoded) out += text[at++];
    }
    return out;
}

int HexValue(char c) {
    c = LowerAscii(c);
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string DecodePercentEscapes(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        // "a%20b" gives "a b". A '%' without two hex digits after it is kept. Decoding runs once,
        // so "%2541" gives "%41".
        if (text[at] == '%' && at + 2 < text.size() && HexValue(text[at + 1]) >= 0 &&
            HexValue(text[at + 2]) >= 0) {
            out += char(HexValue(text[at + 1]) * 16 + HexValue(text[at + 2]));
            at += 2;
        } else {
            out += text[at];
        }
    }
    return out;
}

// A scheme is letters, digits, '+', '-' or '.' before the first ':', starting with a letter.
std::optional<std::string> SchemeOf(std::string_view reference) {
    const size_t colon = reference.find(':');
    // "images/a:b.png" has no scheme, since '/' may not precede the colon, and stays a relative
    // path.
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    for (size_t i = 0; i < colon; ++i) {
        const char c = LowerAscii(reference[i]);
        const bool letter = c >= 'a' && c <= 'z';
        if (!(letter || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))) {
            return std::nullopt;
        }
    }
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) scheme += LowerAscii(reference[i]);
    return scheme;
}

}  // namespace

bool IsPagePath(const std::string& path) {
    // Checked separately because ".htm" is not a suffix of ".html".
    return EndsWithNoCase(path, ".html") || EndsWithNoCase(path, ".htm");
}

std::optional<std::string> PageBackgroundImage(const std::string& pageText,
                                               const std::string& pageFolder) {
    const std::string_view text = pageText;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (!StartsWithNoCase(text, at + 1, "body")) continue;
        const size_t afterName = at + 5;
        // The character after "<body" must end the name, or the text must end there.
        if (afterName < text.size() && !IsSpace(text[afterName]) && text[afterName] != '>' &&
            text[afterName] != '/') {
            continue;  // <bodyfoo>
        }
        const size_t close = text.find('>', afterName);
        const std::string_view tag =
            text.substr(afterName, (close == std::string_view::npos ? text.size() : close) - afterName);
        std::optional<std::string> value = AttributeValue(tag, "background");
        // A <body> without `background` sends the search on to the next one; the first one that
        // has it decides the result, even when that result is none.
        if (!value) continue;
        std::string reference = DecodeCharacterReferences(*value);
        // As a browser reads a URL: blanks at either end go, and so do tabs and line breaks
        // anywhere in it.
        while (!reference.empty() && IsSpace(reference.front())) reference.erase(0, 1);
        while (!reference.empty() && IsSpace(reference.back())) reference.pop_back();
        std::erase_if(reference, [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
        // A value of only blanks names no picture.
        if (reference.empty()) return std::nullopt;
        if (std::optional<std::string> scheme = SchemeOf(reference)) {
            if (*scheme != "file") return std::nullopt;
            reference.erase(0, 5);  // "file:"
            if (reference.rfind("//", 0) == 0) {
                const size_t pathStart = reference.find('/', 2);
                const std::string host = reference.substr(2, pathStart == std::string::npos ? std::string::npos : pathStart - 2);
                if (!host.empty() && host != "localhost") return std::nullopt;
                reference = pathStart == std::string::npos ? std::string("/") : reference.substr(pathStart);
            }
        }
        // A URL's query and fragment are no part of the file's name.
        reference = reference.substr(0, reference.find_first_of("?#"));
        // The query and fragment are cut before decoding, so an escaped "%23" stays part of the
        // name.
        std::string path = DecodePercentEscapes(reference);
        // A reference made only of a query or fragment, such as "?x", leaves nothing.
        if (path.empty()) return std::nullopt;
        if (path.front() != '/') path = pageFolder + "/" + path;
        return path;
    }
    return std::nullopt;
}

}  // namespace page
