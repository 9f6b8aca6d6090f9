#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// Turns UTF-16 text, handed over in pieces of any size, into UTF-8. A code unit or a
// surrogate pair split between pieces is joined up; a surrogate without its partner becomes
// U+FFFD, as does an odd byte left at the end.
class Utf16Decoder {
public:
    enum class ByteOrder { LittleEndian, BigEndian };
    explicit Utf16Decoder(ByteOrder order) : m_order(order) {}

    // Appends the text of `bytes` to `out`; what belongs to the next piece is kept back.
    void Decode(std::string_view bytes, std::string& out);
    // The text has ended: appends what was kept back.
    void Finish(std::string& out);

private:
    void Take(char16_t unit, std::string& out);

    ByteOrder m_order;
    std::optional<unsigned char> m_oddByte;
    char16_t m_highSurrogate = 0;  // 0: none waiting for its low half
};

}  // namespace base
