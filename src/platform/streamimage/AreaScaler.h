#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Result.h"
#include "platform/ImageLibrary.h"
#include "platform/streamimage/ImageDecoder.h"

namespace streamimage {

// Scales a picture streamed in rows into exactly the target size by area averaging: every
// target pixel is the mean of the source area it covers, each source pixel weighted by how
// much of it lies inside. Colours are averaged premultiplied by their alpha, so transparent
// pixels lend no colour to their neighbours.
//
// The target pixels are written into caller-owned memory laid out as a bottom-up 32-bit BMP
// (the last target row first), each target row as soon as every source pixel it covers has
// arrived. Only target rows still waiting for source pixels are held: one or two for a
// picture whose rows come in order, more for an interlaced one. When source and target sizes
// are equal, rows are copied (or decoded in place) without any arithmetic.
class AreaScaler final : public RowSink {
public:
    AreaScaler(platform::ImageSize source, platform::ImageSize target,
               std::uint8_t* bottomUpPixels);
    ~AreaScaler() override;
    AreaScaler(const AreaScaler&) = delete;
    AreaScaler& operator=(const AreaScaler&) = delete;

    std::uint8_t* RowInPlace(int y) override;
    void TakePixels(int y, int firstX, int step, int count, const std::uint8_t* pixels) override;
    void TakeClearRows(int firstY, int count) override;

    // Writes target rows that never received all of their source pixels with what they have,
    // and fails when the rows held at once needed more memory than allowed.
    [[nodiscard]] base::Status Finish();

private:
    // One target row still collecting: premultiplied B, G, R, A sums as floats.
    struct OpenRow {
        std::unique_ptr<float[]> sums;
        std::uint64_t pixelsStillMissing = 0;
    };
    // The target columns a source column reaches, with its weight in each.
    struct Tap {
        int column;
        float weight;
    };

    // The source columns one target column covers when the picture shrinks across: the
    // first and last partly, those between wholly.
    struct Span {
        int first;
        int last;
        float firstWeight;
        float lastWeight;
    };

    void ScaleAcross(int firstX, int step, int count, const std::uint8_t* pixels);
    void ShrinkOpaqueRowAcross(const std::uint8_t* pixels);
    // The sums of a target row still collecting, opened (zeroed) on first use; nullptr for a
    // row written already, or when the rows held would exceed the memory limit.
    float* OpenTargetRow(int row);
    // Counts `pixels` more source pixels of a target row in, writing it once all are.
    void CountIn(int row, std::uint64_t pixels);
    void WriteTargetRow(int row);
    std::uint8_t* TargetRow(int row) const;
    void CopyPixels(int y, int firstX, int step, int count, const std::uint8_t* pixels);

    platform::ImageSize m_source;
    platform::ImageSize m_target;
    std::uint8_t* m_pixels;
    bool m_identity;
    std::vector<std::uint32_t> m_firstTap;  // per source column, into m_taps; one more at the end
    std::vector<Tap> m_taps;
    std::vector<Span> m_spans;  // per target column, when the picture shrinks across
    float m_wholeWeight = 0;    // the weight of a source column wholly inside a target column
    std::vector<float> m_line;  // one source row scaled across, premultiplied
    std::vector<OpenRow> m_open;  // per target row
    std::vector<std::unique_ptr<float[]>> m_spare;
    std::int64_t m_openBytes = 0;
    bool m_overBudget = false;
};

}  // namespace streamimage
