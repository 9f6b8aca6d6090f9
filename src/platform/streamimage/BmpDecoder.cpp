// BMP read by our own code, one stored row at a time: palettes of 1, 2, 4 and 8 bits, 16, 24
// and 32 bits with or without bit fields, RLE4 and RLE8, stored bottom-up or top-down, with
// the Windows and OS/2 headers.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/streamimage/ImageDecoder.h"

namespace streamimage {

namespace {

// Values of the info header's compression field. Both 3 and 6 mean the pixels are unpacked by bit
// masks, and 6 adds a fourth mask for alpha.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;
// Info header lengths. 12 bytes is the oldest form, with 16-bit unsigned width and height and no
// compression field. 64 bytes is recognised only to keep compressions 3 and 4 from being read as
// bit fields.
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kOs2HeaderBytes = 64;
constexpr std::uint32_t kLargestHeaderBytes = 124;  // BITMAPV5HEADER

// Little-endian reads from a byte buffer, whatever the host's byte order. Get32 joins two 16-bit
// halves.
std::uint32_t Get16(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8;
}

std::uint32_t Get32(const std::uint8_t* at) {
    return Get16(at) | Get16(at + 2) << 16;
}

// One colour channel packed into a pixel by a bit mask, widened to 8 bits.
struct Channel {
    // A mask of zero marks a channel the pixel does not carry.
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;

    // Finds where the mask starts and its largest value: for the 16-bit red mask 0x7c00, shift is
    // 10 and maximum is 31.
    static Channel Of(std::uint32_t mask) {
        Channel channel;
        if (mask == 0) {
            return channel;
        }
        channel.mask = mask;
        channel.shift = std::countr_zero(mask);
        channel.maximum = mask >> channel.shift;
        return channel;
    }
    // For a missing channel `absent` is returned. Callers pass 0 for colours and 255 for alpha, so
    // a pixel without an alpha mask comes out opaque.
    std::uint8_t From(std::uint32_t pixel, std::uint8_t absent) const {
        if (mask == 0) {
            return absent;
        }
        const std::uint64_t value = (pixel & mask) >> shift;
        // Rounds to the nearest of 0..255, and the 64-bit product keeps a full 32-bit channel from
        // overflowing. For maximum 31, a value of 16 gives (4080 + 15) / 31 = 132 and 31 gives
        // 255.
        return std::uint8_t((value * 255 + maximum / 2) / maximum);
    }
};

class BmpDecoder final : public ImageDecoder {
public:
    BmpDecoder(FILE* stream, std::int64_t fileSize) : m_stream(stream), m_fileSize(fileSize) {}

    // Reads the 14-byte file header and the info header's 4-byte length first, then the rest of
    // the info header. This leaves the stream straight after it, where ReadLayout reads any masks
    // or palette.
    base::Status ReadHeader() override {
        // Sized for the longest accepted info header, so the second read, at most 120 bytes at
        // offset 18, stays inside.
        std::uint8_t head[14 + kLargestHeaderBytes] = {};
        if (std::fread(head, 1, 18, m_stream) != 18) {
            return Damaged("the header is cut short");
        }
        m_pixelOffset = Get32(head + 10);
        m_headerBytes = Get32(head + 14);
        // Any length from 16 to 124 is read. Fields a shorter header lacks stay zero from the
        // initialiser and are skipped by the length checks below.
        if (m_headerBytes != kCoreHeaderBytes &&
            (m_headerBytes < 16 || m_headerBytes > kLargestHeaderBytes)) {
            return Damaged("unknown header of " + std::to_string(m_headerBytes) + " bytes");
        }
        if (std::fread(head + 18, 1, m_headerBytes - 4, m_stream) != m_headerBytes - 4) {
            return Damaged("the header is cut short");
        }
        const std::uint8_t* info = head + 14;
        std::int64_t width = 0;
        std::int64_t height = 0;
        if (m_headerBytes == kCoreHeaderBytes) {
            width = Get16(info + 4);
            height = Get16(info + 6);
            m_bits = int(Get16(info + 10));
        } else {
            // Read as signed 32-bit so that a negative height, meaning rows stored top-down,
            // survives.
            width = std::int32_t(Get32(info + 4));
            height = std::int32_t(Get32(info + 8));
            m_bits = int(Get16(info + 14));
            // Headers shorter than 20 or 36 bytes lack the compression or colours-used field and
            // fall back to uncompressed and a full palette.
            m_compression = m_headerBytes >= 20 ? Get32(info + 16) : kBiRgb;
            m_coloursUsed = m_headerBytes >= 36 ? Get32(info + 32) : 0;
        }
        // INT_MIN is refused because its magnitude does not fit the int held in m_size.
        if (width <= 0 || height == 0 || height == INT_MIN) {
            return Damaged("no pixels");
        }
        m_topDown = height < 0;
        m_size = platform::ImageSize{int(width), int(std::abs(height))};
        return ReadLayout(info);
    }

    base::Status Decode(RowSink& sink) override {
        // Relies on the size, depth, compression and palette set by a successful ReadHeader.
        if (m_compression == kBiRle8 || m_compression == kBiRle4) {
            return DecodeRunLengths(sink);
        }
        return DecodeRows(sink);
    }

private:
    base::Status ReadLayout(const std::uint8_t* info) {
        const bool palette = m_bits == 1 || m_bits == 2 || m_bits == 4 || m_bits == 8;
        if (!palette && m_bits != 16 && m_bits != 24 && m_bits != 32) {
            return Unsupported(std::to_string(m_bits) + " bits per pixel");
        }
        // OS/2's long header gives compressions 3 and 4 other meanings (Huffman, RLE24).
        const bool os2 = m_headerBytes == kOs2HeaderBytes;
        const bool bitfields =
            !os2 && (m_compression == kBiBitfields || m_compression == kBiAlphaBitfields);
        // Each compression fits only certain depths: bit fields need 16 or 32, RLE8 needs 8 and
        // RLE4 needs 4. Uncompressed takes any accepted depth.
        const bool fits = m_compression == kBiRgb || (bitfields && (m_bits == 16 || m_bits == 32)) ||
                          (m_compression == kBiRle8 && m_bits == 8) ||
                          (m_compression == kBiRle4 && m_bits == 4);
        if (!fits) {
            return Unsupported("compression " + std::to_string(m_compression) + " with " +
                               std::to_string(m_bits) + " bits per pixel");
        }
        if (m_topDown && m_compression != kBiRgb && !bitfields) {
            return Damaged("a compressed bitmap cannot be stored top-down");
        }
        std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
        if (bitfields) {
            const std::uint32_t count = m_compression == kBiAlphaBitfields ? 4 : 3;
            // A header of 52 bytes or more carries the masks itself from offset 40, with alpha at
            // 52 once it reaches 56, even for compression 3. A shorter header has them stored
            // after it in the stream, and this read consumes them before any palette.
            if (m_headerBytes >= 52) {
                // The bound also stops at the header's end, so no mask comes from bytes the header
                // lacks.
                for (std::uint32_t i = 0; i < count && 40 + 4 * i + 4 <= m_headerBytes; ++i) {
                    masks[i] = Get32(info + 40 + 4 * i);
                }
                if (m_headerBytes >= 56) masks[3] = Get32(info + 52);
            } else {
                std::uint8_t extra[16] = {};
                if (std::fread(extra, 1, 4 * count, m_stream) != 4 * count) {
                    return Damaged("the bit fields are cut short");
                }
                for (std::uint32_t i = 0; i < count; ++i) masks[i] = Get32(extra + 4 * i);
            }
        } else if (m_bits == 16) {
            // Without bit fields, 16 bits is 5-5-5 and 32 bits is 8-8-8 with the top byte ignored.
            // No alpha mask is set, so these pixels are opaque.
            masks[0] = 0x7c00;
            masks[1] = 0x03e0;
            masks[2] = 0x001f;
        } else if (m_bits == 32) {
            masks[0] = 0x00ff0000;
            masks[1] = 0x0000ff00;
            masks[2] = 0x000000ff;
        }
        for (int i = 0; i < 4; ++i) {
            m_channels[i] = Channel::Of(masks[i]);
        }
        // The palette is read from where the stream now stands, straight after the header and any
        // masks, not from an offset in the file.
        if (palette) {
            return ReadPalette();
        }
        return {};
    }

    base::Status ReadPalette() {
        // Entries of the oldest header are 3 bytes B, G, R; the others are 4, with the fourth byte
        // ignored.
        const std::uint32_t entryBytes = m_headerBytes == kCoreHeaderBytes ? 3 : 4;
        // A colours-used of 0 means all 2^bits entries. More than 256 are cut to 256, which is the
        // size of both the buffer and the table.
        std::uint32_t count = m_coloursUsed != 0 ? m_coloursUsed : (1u << m_bits);
        count = std::min<std::uint32_t>(count, 256);
        std::uint8_t entries[256 * 4] = {};
        // A short read is no error: entries that did not arrive keep the default below.
        const size_t got = std::fread(entries, entryBytes, count, m_stream);
        // Blue, green and red zero with alpha 255, in the little-endian B, G, R, A order
        // ConvertRow writes.
        m_palette.assign(256, 0xff000000u);  // indices past the table: black
        for (size_t i = 0; i < got; ++i) {
            const std::uint8_t* e = entries + i * entryBytes;
            m_palette[i] = std::uint32_t(e[0]) | std::uint32_t(e[1]) << 8 |
                           std::uint32_t(e[2]) << 16 | 0xff000000u;
        }
        return {};
    }

    // One stored row as blue, green, red and alpha bytes.
    void ConvertRow(const std::uint8_t* in, std::uint8_t* out) const {
        const int width = m_size.width;
        // Palette pixels are packed from each byte's high bits. At 4 bits, x = 2 gives shift 8 - 4
        // * (0 + 1) = 4 and takes in[1] >> 4, while x = 3 gives shift 0 and takes in[1] & 0x0f.
        if (m_bits <= 8) {
            const int perByte = 8 / m_bits;
            const std::uint32_t mask = (1u << m_bits) - 1;
            for (int x = 0; x < width; ++x) {
                const int shift = 8 - m_bits * (x % perByte + 1);
                const std::uint32_t colour = m_palette[(in[x / perByte] >> shift) & mask];
                std::memcpy(out + size_t(x) * 4, &colour, 4);  // little-endian B, G, R, A
            }
            return;
        }
        const int bytes = m_bits / 8;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = in + size_t(x) * size_t(bytes);
            std::uint8_t* o = out + size_t(x) * 4;
            // 24-bit pixels are already stored B, G, R, so they are copied and made opaque. 16 and
            // 32 bits go through the masks, blue (channel 2) first.
            if (m_bits == 24) {
                o[0] = p[0];
                o[1] = p[1];
                o[2] = p[2];
                o[3] = 255;
                continue;
            }
            const std::uint32_t pixel = m_bits == 16 ? Get16(p) : Get32(p);
            o[0] = m_channels[2].From(pixel, 0);
            o[1] = m_channels[1].From(pixel, 0);
            o[2] = m_channels[0].From(pixel, 0);
            o[3] = m_channels[3].From(pixel, 255);
        }
    }

    base::Status DecodeRows(RowSink& sink) {
        const int width = m_size.width;
        const int height = m_size.height;
        // Stored rows are padded to a multiple of 4 bytes. For width 3 at 24 bits, 72 bits give a
        // stride of (72 + 31) / 32 * 4 = 12 bytes, of which the last row needs only 9.
        const std::int64_t stride = (std::int64_t(width) * m_bits + 31) / 32 * 4;
        const std::int64_t lastRowBytes = (std::int64_t(width) * m_bits + 7) / 8;
        // The whole extent is checked in 64 bits before reading, so a header promising more pixels
        // than the file holds fails at once. The last row's padding may be absent.
        if (std::int64_t(m_pixelOffset) + stride * (height - 1) + lastRowBytes > m_fileSize) {
            return Damaged("the file ends before its pixels do");
        }
        if (std::fseek(m_stream, long(m_pixelOffset), SEEK_SET) != 0) {
            return Damaged("its pixels cannot be reached");
        }
        std::vector<std::uint8_t> stored(static_cast<size_t>(stride));
        std::vector<std::uint8_t> row(size_t(width) * 4);
        for (int i = 0; i < height; ++i) {
            const size_t want = i == height - 1 ? size_t(lastRowBytes) : size_t(stride);
            if (std::fread(stored.data(), 1, want, m_stream) != want) {
                return Damaged("the file ends before its pixels do");
            }
            // Rows go out in file order, so a bottom-up file starts at the sink's last row.
            const int y = m_topDown ? i : height - 1 - i;
            // When the sink offers the row's own memory, the row is converted there and TakePixels
            // is skipped. Otherwise the scratch row is converted and handed over.
            std::uint8_t* inPlace = sink.RowInPlace(y);
            std::uint8_t* out = inPlace != nullptr ? inPlace : row.data();
            ConvertRow(stored.data(), out);
            if (inPlace == nullptr) {
                sink.TakePixels(y, 0, 1, width, out);
            }
        }
        return {};
    }

    // Run-length coded rows, always bottom-up. Pixels the codes skip (by a jump or an early
    // end) are transparent; pixels past the end of a row are dropped.
    base::Status DecodeRunLengths(RowSink& sink) {
        // Codes come in byte pairs: a positive first byte starts a run; 0 then 0 ends the line; 0
        // then 1 ends the bitmap; 0 then 2 jumps; 0 then n gives n literal indices.
        const int width = m_size.width;
        const int height = m_size.height;
        if (std::fseek(m_stream, long(m_pixelOffset), SEEK_SET) != 0) {
            return Damaged("its pixels cannot be reached");
        }
        std::vector<std::uint8_t> row(size_t(width) * 4, 0);
        int line = 0;  // in file order: 0 is the bottom row
        // The column stops at the row's width, however many codes run past it without an end
        // of line: a count that went on could wrap round and point back into the row.
        int x = 0;
        // Compares with the room left instead of adding, so x + columns never overflows.
        auto advance = [&](int columns) { x = columns >= width - x ? width : x + columns; };
        bool drawn = false;  // whether the current line has a pixel set
        // Pixels past the width are dropped but still advance x. Masking with 0xff keeps the
        // lookup inside the 256-entry palette.
        auto put = [&](std::uint32_t index) {
            if (x < width) {
                std::memcpy(row.data() + size_t(x) * 4, &m_palette[index & 0xff], 4);
                drawn = true;
            }
            advance(1);
        };
        // A line with a pixel set goes to the sink as row height - 1 - line, and the buffer is
        // then zeroed so skipped pixels of the next line stay transparent. A line with none is
        // reported clear, and lines past the height are only counted.
        auto endLine = [&] {
            if (line < height) {
                if (drawn) {
                    sink.TakePixels(height - 1 - line, 0, 1, width, row.data());
                    std::fill(row.begin(), row.end(), 0);
                } else {
                    sink.TakeClearRows(height - 1 - line, 1);
                }
            }
            drawn = false;
            ++line;
            x = 0;
        };
        // Byte by byte without taking the stream's lock each time: codes are two bytes each, and
        // a long file holds millions. Only this thread reads the stream.
        auto next = [this] { return getc_unlocked(m_stream); };
        const bool four = m_compression == kBiRle4;
        int c0 = 0;
        while (line < height && (c0 = next()) != EOF) {
            const int c1 = next();
            if (c1 == EOF) break;
            // In RLE4 the run alternates c1's high and low nibbles: c0 = 5 and c1 = 0x12 give 1,
            // 2, 1, 2, 1. The part past the width is passed over by advance.
            if (c0 > 0) {  // a run of one index, or of two alternating nibbles
                const int inRow = std::min(c0, width - x);
                for (int i = 0; i < inRow; ++i) {
                    put(four ? std::uint32_t(i % 2 == 0 ? c1 >> 4 : c1 & 0x0f) : std::uint32_t(c1));
                }
                advance(c0 - inRow);
            } else if (c1 == 0) {
                endLine();
            } else if (c1 == 1) {
                break;
            } else if (c1 == 2) {
                const int dx = next();
                const int dy = next();
                if (dx == EOF || dy == EOF) break;
                const int keepX = x;
                if (dy > 0 && line < height) {
                    endLine();
                    const int skipped = std::min(dy - 1, height - line);
                    sink.TakeClearRows(height - line - skipped, skipped);
                    line += skipped;
                }
                x = keepX;
                advance(dx);
            } else {  // c1 literal indices, padded to an even number of bytes
                // RLE4 packs two indices per byte, so c1 = 5 takes 3 bytes and drops the last low
                // nibble. Literal bytes are padded to an even count, so an odd count is followed
                // by one byte that is read and skipped.
                const int bytes = four ? (c1 + 1) / 2 : c1;
                for (int i = 0; i < bytes; ++i) {
                    const int b = next();
                    if (b == EOF) break;
                    if (four) {
                        put(std::uint32_t(b >> 4));
                        if (2 * i + 1 < c1) put(std::uint32_t(b & 0x0f));
                    } else {
                        put(std::uint32_t(b));
                    }
                }
                if (bytes % 2 != 0) (void)next();
            }
        }
        // Reached on an end-of-bitmap code or when the stream runs out. The line in progress is
        // delivered, and every line not reached is reported clear as the sink's top rows. Success
        // is returned either way.
        if (line < height) {
            endLine();
            sink.TakeClearRows(0, height - line);  // the lines above, never reached
        }
        return {};
    }

    // Error texts for a file that breaks the format and for a valid feature this decoder does not
    // read.
    static base::Error Damaged(const std::string& why) { return base::Error{"damaged BMP: " + why}; }
    static base::Error Unsupported(const std::string& what) {
        return base::Error{"BMP with " + what + " is not read here"};
    }

    FILE* m_stream;
    // Bounds only the uncompressed path; run-length decoding reads until the stream ends.
    std::int64_t m_fileSize;
    // Byte offset of the pixels from the start of the file, where both decode paths seek.
    std::uint32_t m_pixelOffset = 0;
    std::uint32_t m_headerBytes = 0;
    std::uint32_t m_compression = kBiRgb;
    std::uint32_t m_coloursUsed = 0;
    int m_bits = 0;
    bool m_topDown = false;
    // Red, green, blue and alpha, in the order of the masks.
    Channel m_channels[4];
    // Holds 256 entries once a palette is read, so any byte index is in range. It is left empty
    // for depths above 8.
    std::vector<std::uint32_t> m_palette;
};

}  // namespace

// ReadHeader has to be called and succeed before Decode.
std::unique_ptr<ImageDecoder> MakeBmpDecoder(FILE* stream, std::int64_t fileSize) {
    return std::make_unique<BmpDecoder>(stream, fileSize);
}

}  // namespace streamimage
