#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "base/Result.h"
#include "platform/ImageLibrary.h"

namespace streamimage {

// Where a decoder delivers its pixels, row by row, as they come out of the file: B, G, R, A
// bytes with straight (not premultiplied) alpha. Rows may come in any order and in parts
// (interlaced pictures deliver every eighth pixel first); every pixel comes exactly once.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Memory where row y may be decoded whole and left as it is (width x 4 bytes), when the
    // row needs no further work; nullptr when it must go through TakePixels. The row is
    // complete by the time the decoder asks for or hands over any other row.
    virtual std::uint8_t* RowInPlace(int y) = 0;
    // `count` pixels of row y at the columns firstX, firstX + step, firstX + 2 * step, ...
    virtual void TakePixels(int y, int firstX, int step, int count, const std::uint8_t* pixels) = 0;
    // Rows firstY to firstY + count - 1, wholly transparent: what a GIF's frame leaves
    // uncovered or a run-length BMP skips, taken without a pixel-by-pixel pass.
    virtual void TakeClearRows(int firstY, int count) = 0;
};

// One picture file being decoded: the header first, then the pixels streamed to a sink, so
// that no decoder needs a buffer of the whole picture. Failures carry a reason in words.
// One object per file and per thread.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;

    // Reads the header; afterwards Size() is the picture's size as stored.
    [[nodiscard]] virtual base::Status ReadHeader() = 0;
    platform::ImageSize Size() const { return m_size; }

    // The size Decode will deliver when the picture is wanted at width x height: the stored
    // size, or for a decoder that shrinks while it decodes, the smallest size it can make that
    // still covers the wanted one.
    [[nodiscard]] virtual base::Result<platform::ImageSize> PlanOutput(int width, int height) {
        (void)width;
        (void)height;
        return m_size;
    }

    [[nodiscard]] virtual base::Status Decode(RowSink& sink) = 0;

protected:
    platform::ImageSize m_size;
};

// The decoder for the file's content (never its name), or the reason there is none. The
// stream must stay open as long as the decoder.
base::Result<std::unique_ptr<ImageDecoder>> OpenDecoder(FILE* stream, std::int64_t fileSize);

std::unique_ptr<ImageDecoder> MakeJpegDecoder(FILE* stream);
std::unique_ptr<ImageDecoder> MakePngDecoder(FILE* stream);
std::unique_ptr<ImageDecoder> MakeGifDecoder(FILE* stream);
std::unique_ptr<ImageDecoder> MakeBmpDecoder(FILE* stream, std::int64_t fileSize);

}  // namespace streamimage
