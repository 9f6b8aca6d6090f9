#include "platform/streamimage/ImageDecoder.h"

#include <cstring>

namespace streamimage {

base::Result<std::unique_ptr<ImageDecoder>> OpenDecoder(FILE* stream, std::int64_t fileSize) {
    unsigned char head[8] = {};
    const size_t got = std::fread(head, 1, sizeof head, stream);
    if (std::fseek(stream, 0, SEEK_SET) != 0) {
        return base::Error{"the file cannot be read from its start"};
    }
    if (got >= 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) {
        return MakePngDecoder(stream);
    }
    if (got >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff) {
        return MakeJpegDecoder(stream);
    }
    if (got >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0)) {
        return MakeGifDecoder(stream);
    }
    if (got >= 2 && head[0] == 'B' && head[1] == 'M') {
        return MakeBmpDecoder(stream, fileSize);
    }
    return base::Error{got == 0 ? "the file is empty"
                                : "not a picture in a format read here (BMP, JPEG, GIF, PNG)"};
}

}  // namespace streamimage
