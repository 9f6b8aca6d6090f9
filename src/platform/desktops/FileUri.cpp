#include "platform/desktops/FileUri.h"

namespace desktops {

namespace {

bool StaysAsItIs(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
}

}  // namespace

std::string FileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    uri.reserve(uri.size() + path.size() * 3);
    for (unsigned char byte : path) {
        if (StaysAsItIs(byte)) {
            uri += static_cast<char>(byte);
        } else {
            uri += '%';
            // The high nibble comes first: a blank (0x20) becomes %20, and the byte 0xE3 becomes
            // %E3.
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0F];
        }
    }
    return uri;
}

}  // namespace desktops
