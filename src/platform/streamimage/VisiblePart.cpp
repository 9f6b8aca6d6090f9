#include "platform/streamimage/VisiblePart.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/streamimage/ImageDecoder.h"
#include "platform/streamimage/Limits.h"
#include "platform/streamimage/SourceFile.h"

namespace streamimage {

namespace {

// The screen has no transparency: each pixel becomes its colour over black, rounded.
void OverBlack(std::uint8_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        std::uint8_t* pixel = pixels + i * 4;
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        for (int c = 0; c < 3; ++c) pixel[c] = std::uint8_t((pixel[c] * alpha + 127) / 255);
        pixel[3] = 255;
    }
}

// Keeps the pixels of one rectangle of the picture as the decoder streams them past. Rows
// that span the whole picture are decoded straight into place.
// While rows come top to bottom, each once, those above the latest are final and are handed
// on in bands as they fill.
class PartSink : public RowSink {
public:
    PartSink(platform::ImageSize picture, PartOfPicture part, std::uint8_t* pixels, const PartRowsReady& ready)
        : m_picture(picture), m_part(part), m_pixels(pixels), m_ready(ready) {}

    // Hands on what is left: the last rows, or, when the rows came out of order, all of them.
    void Finish() {
        if (!m_inOrder) m_handedOn = 0;
        HandOn(m_part.height);
    }

    std::uint8_t* RowInPlace(int y) override {
        Reached(y, y);
        const bool wholeRow = m_part.x == 0 && m_part.width == m_picture.width;
        return wholeRow && Holds(y) ? Row(y) : nullptr;
    }

    void TakePixels(int y, int firstX, int step, int count, const std::uint8_t* pixels) override {
        if (step < 1 || count < 1) return;
        Reached(y, y);
        if (!Holds(y)) return;
        std::uint8_t* row = Row(y);
        if (pixels == row) return;  // decoded in place
        const int right = m_part.x + m_part.width;
        if (step == 1) {
            const int from = std::max(firstX, m_part.x);
            const int to = int(std::min<std::int64_t>(std::int64_t(firstX) + count, right));
            if (from < to) {
                std::memcpy(row + size_t(from - m_part.x) * 4, pixels + size_t(from - firstX) * 4,
                            size_t(to - from) * 4);
            }
            return;
        }
        for (int i = 0; i < count; ++i) {
            const std::int64_t x = std::int64_t(firstX) + std::int64_t(i) * step;
            if (x >= right) break;
            if (x >= m_part.x) std::memcpy(row + size_t(x - m_part.x) * 4, pixels + size_t(i) * 4, 4);
        }
    }

    void TakeClearRows(int firstY, int count) override {
        if (count < 1) return;
        Reached(firstY, int(std::min<std::int64_t>(std::int64_t(firstY) + count - 1, m_picture.height - 1)));
        for (std::int64_t y = std::max(firstY, m_part.y);
             y < std::min<std::int64_t>(std::int64_t(firstY) + count, m_part.y + m_part.height); ++y) {
            std::memset(Row(int(y)), 0, size_t(m_part.width) * 4);
        }
    }

private:
    static constexpr int kBandRows = 64;

    // The decoder delivers rows `first` to `last`. A row is final once a later one arrives, as
    // long as none came back or skipped ahead.
    void Reached(int first, int last) {
        if (!m_inOrder || first == m_latest) {
            m_latest = std::max(m_latest, last);
            return;
        }
        if (first != m_latest + 1) {
            m_inOrder = false;
            return;
        }
        m_latest = last;
        const int finalRows = std::clamp(first - m_part.y, 0, m_part.height);
        if (finalRows - m_handedOn >= kBandRows) HandOn(finalRows);
    }

    void HandOn(int untilRow) {
        if (untilRow <= m_handedOn) return;
        std::uint8_t* first = Row(m_part.y + m_handedOn);
        OverBlack(first, size_t(untilRow - m_handedOn) * size_t(m_part.width));
        if (m_ready) m_ready(first, m_handedOn, untilRow - m_handedOn);
        m_handedOn = untilRow;
    }

    bool Holds(int y) const { return y >= m_part.y && y < m_part.y + m_part.height; }
    std::uint8_t* Row(int y) const {
        return m_pixels + size_t(y - m_part.y) * size_t(m_part.width) * 4;
    }

    platform::ImageSize m_picture;
    PartOfPicture m_part;
    std::uint8_t* m_pixels;
    const PartRowsReady& m_ready;
    bool m_inOrder = true;
    int m_latest = -1;    // the lowest picture row delivered so far, while in order
    int m_handedOn = 0;   // part rows over black and handed on
};

PartOfPicture Clipped(PartOfPicture part, platform::ImageSize picture) {
    const int left = std::clamp(part.x, 0, picture.width);
    const int top = std::clamp(part.y, 0, picture.height);
    const int right = int(std::clamp<std::int64_t>(std::int64_t(part.x) + part.width, left, picture.width));
    const int bottom = int(std::clamp<std::int64_t>(std::int64_t(part.y) + part.height, top, picture.height));
    return PartOfPicture{left, top, right - left, bottom - top};
}

}  // namespace

base::Result<DecodedPart> DecodeVisiblePart(const std::string& path,
                                            const std::function<PartOfPicture(platform::ImageSize)>& choose,
                                            const PartRowsReady& ready) {
    base::Result<SourceFile> file = SourceFile::Open(path, SourceFile::Reading::Whole);
    if (!file) return file.GetError();
    base::Result<std::unique_ptr<ImageDecoder>> opened =
        OpenDecoder(file.Value().Stream(), file.Value().Size());
    if (!opened) return DecodedPart{};  // not a picture: nothing to show
    ImageDecoder& decoder = *opened.Value();
    if (base::Status header = decoder.ReadHeader(); !header) return header.GetError();
    const platform::ImageSize size = decoder.Size();
    if (size.width > kMaxSourceSide || size.height > kMaxSourceSide ||
        std::int64_t(size.width) * size.height > kMaxSourcePixels) {
        return base::Error{"a picture of " + std::to_string(size.width) + " x " +
                           std::to_string(size.height) + " pixels is too large to go through"};
    }
    // Asked for its own size, a decoder that could shrink delivers the picture as stored.
    base::Result<platform::ImageSize> planned = decoder.PlanOutput(size.width, size.height);
    if (!planned) return planned.GetError();
    if (!(planned.Value() == size)) return base::Error{"the picture cannot be decoded at its size"};
    const PartOfPicture part = Clipped(choose(size), size);
    if (!FitsMemoryLimit(part.width, part.height)) {
        return base::Error{"the part to show needs more memory than allowed (" +
                           std::to_string(kMemoryLimitMegabytes) + " MB)"};
    }
    const size_t pixelCount = size_t(part.width) * size_t(part.height);
    std::shared_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[std::max<size_t>(pixelCount * 4, 1)]);
    if (!pixels) return base::Error{"out of memory for the picture's pixels"};
    PartSink sink(size, part, pixels.get(), ready);
    if (base::Status decoded = decoder.Decode(sink); !decoded) return decoded.GetError();
    sink.Finish();
    return DecodedPart{size, std::move(pixels)};
}

}  // namespace streamimage
