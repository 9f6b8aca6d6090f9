#include "platform/streamimage/VisiblePart.h"

#include <algorithm>
#include <cstring>
#include <memory>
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
// that span the whole picture are decoded straight into place. Every row comes once; while
// they come top to bottom, those above the latest are final and go over black in bands.
//
// Kept whole, the part is what the caller gets back. Handed on (`ready` given), only one band
// is held while the rows come in order, and from the first row out of order on, the rows not
// handed on yet; those are handed on at the end.
class PartSink : public RowSink {
public:
    static constexpr int kBandRows = 64;

    // Keeps the whole part in `pixels`.
    PartSink(platform::ImageSize picture, PartOfPicture part, std::uint8_t* pixels)
        : m_picture(picture), m_part(part), m_held(pixels), m_heldRows(part.height), m_ready(kNoOne) {}

    // Hands the rows on to `ready`, keeping no more than it must.
    PartSink(platform::ImageSize picture, PartOfPicture part, const PartRowsReady& ready)
        : m_picture(picture), m_part(part), m_ready(ready) {
        m_heldRows = std::min(kBandRows, part.height);
        m_ownHeld.reset(new (std::nothrow) std::uint8_t[std::max<size_t>(HeldBytes(m_heldRows), 1)]);
        m_held = m_ownHeld.get();
        m_outOfMemory = m_held == nullptr;
    }

    bool OutOfMemory() const { return m_outOfMemory; }

    // Hands on the rows left.
    void Finish() { HandOn(m_part.height); }

    std::uint8_t* RowInPlace(int y) override {
        Reached(y);
        const bool wholeRow = m_part.x == 0 && m_part.width == m_picture.width;
        return wholeRow && Holds(y) ? Row(y) : nullptr;
    }

    void TakePixels(int y, int firstX, int step, int count, const std::uint8_t* pixels) override {
        if (step < 1 || count < 1) return;
        Reached(y);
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
        const std::int64_t end = std::min<std::int64_t>(std::int64_t(firstY) + count, m_picture.height);
        for (std::int64_t y = std::max(firstY, 0); y < end; ++y) {
            Reached(int(y));
            if (Holds(int(y))) std::memset(Row(int(y)), 0, size_t(m_part.width) * 4);
        }
    }

private:
    static inline const PartRowsReady kNoOne;

    // Row y of the picture arrives. The rows before it are final while none came back or
    // skipped ahead.
    void Reached(int y) {
        if (!m_inOrder || y == m_latest) return;
        if (y != m_latest + 1) {
            KeepTheRest();
            return;
        }
        m_latest = y;
        const int finalRows = std::clamp(y - m_part.y, 0, m_part.height);
        if (finalRows - m_handedOn >= kBandRows) HandOn(finalRows);
    }

    // Out of order, any row not handed on yet may still come: all of them are kept from now on.
    void KeepTheRest() {
        m_inOrder = false;
        if (!m_ready || m_firstHeld + m_heldRows >= m_part.height) return;
        const int rest = m_part.height - m_handedOn;
        std::unique_ptr<std::uint8_t[]> kept(new (std::nothrow) std::uint8_t[HeldBytes(rest)]);
        if (!kept) {
            m_outOfMemory = true;
            m_heldRows = 0;
            return;
        }
        std::memcpy(kept.get(), Row(m_part.y + m_handedOn), HeldBytes(m_firstHeld + m_heldRows - m_handedOn));
        m_ownHeld = std::move(kept);
        m_held = m_ownHeld.get();
        m_firstHeld = m_handedOn;
        m_heldRows = rest;
    }

    void HandOn(int untilRow) {
        if (untilRow <= m_handedOn || m_outOfMemory) return;
        std::uint8_t* first = Row(m_part.y + m_handedOn);
        OverBlack(first, size_t(untilRow - m_handedOn) * size_t(m_part.width));
        if (m_ready) m_ready(first, m_handedOn, untilRow - m_handedOn);
        m_handedOn = untilRow;
        // Handed-on rows never come again; while in order the band moves on to the next ones.
        if (m_inOrder && m_ready) m_firstHeld = m_handedOn;
    }

    size_t HeldBytes(int rows) const { return size_t(rows) * size_t(m_part.width) * 4; }
    bool Holds(int y) const {
        const int row = y - m_part.y;
        return row >= m_firstHeld && row < m_firstHeld + m_heldRows && row < m_part.height;
    }
    std::uint8_t* Row(int y) const { return m_held + HeldBytes(y - m_part.y - m_firstHeld); }

    platform::ImageSize m_picture;
    PartOfPicture m_part;
    std::unique_ptr<std::uint8_t[]> m_ownHeld;
    std::uint8_t* m_held = nullptr;  // part rows m_firstHeld to m_firstHeld + m_heldRows - 1
    int m_firstHeld = 0;
    int m_heldRows = 0;
    const PartRowsReady& m_ready;
    bool m_inOrder = true;
    bool m_outOfMemory = false;
    int m_latest = -1;    // the picture row delivered last, while they come in order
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
    if (ready) {
        PartSink sink(size, part, ready);
        if (!sink.OutOfMemory()) {
            if (base::Status decoded = decoder.Decode(sink); !decoded) return decoded.GetError();
            sink.Finish();
        }
        if (sink.OutOfMemory()) return base::Error{"out of memory for the picture's pixels"};
        return DecodedPart{size, nullptr};
    }
    const size_t pixelCount = size_t(part.width) * size_t(part.height);
    std::shared_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[std::max<size_t>(pixelCount * 4, 1)]);
    if (!pixels) return base::Error{"out of memory for the picture's pixels"};
    PartSink sink(size, part, pixels.get());
    if (base::Status decoded = decoder.Decode(sink); !decoded) return decoded.GetError();
    sink.Finish();
    return DecodedPart{size, std::move(pixels)};
}

}  // namespace streamimage
