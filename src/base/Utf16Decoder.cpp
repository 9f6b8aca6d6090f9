#include "base/Utf16Decoder.h"

namespace base {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(char32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

void Utf16Decoder::Decode(std::string_view bytes, std::string& out) {
    out.reserve(out.size() + bytes.size() * 3 / 2);
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (!m_oddByte) {
            m_oddByte = value;
            continue;
        }
        const unsigned first = *m_oddByte;
        m_oddByte.reset();
        Take(static_cast<char16_t>(m_order == ByteOrder::LittleEndian ? first | (value << 8) : (first << 8) | value),
             out);
    }
}

void Utf16Decoder::Take(char16_t unit, std::string& out) {
    if (m_highSurrogate != 0) {
        const char16_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (IsLowSurrogate(unit)) {
            AppendUtf8(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00), out);
            return;
        }
        AppendUtf8(kReplacement, out);
    }
    if (IsHighSurrogate(unit)) {
        m_highSurrogate = unit;
    } else {
        AppendUtf8(IsLowSurrogate(unit) ? kReplacement : unit, out);
    }
}

void Utf16Decoder::Finish(std::string& out) {
    if (m_highSurrogate != 0) AppendUtf8(kReplacement, out);
    if (m_oddByte) AppendUtf8(kReplacement, out);
    m_highSurrogate = 0;
    m_oddByte.reset();
}

}  // namespace base
