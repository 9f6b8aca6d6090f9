/*
 * Scales a picture that arrives in pieces (whole rows, parts of rows, or every step-th pixel) into
 * a bottom-up buffer of four bytes per pixel by area averaging. Equal sizes copy straight through.
 * Otherwise each piece is weighted across into m_line, then added with its vertical weight into
 * the float sums of every target row it touches, with colour premultiplied by alpha. A target
 * row's sums open on first use, count down as source pixels arrive, and are written as bytes and
 * recycled when complete, with open rows capped by kMemoryLimitBytes. Finish, after the last
 * piece, reports an overrun and writes what is left.
 */
#include "platform/streamimage/AreaScaler.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/streamimage/Limits.h"

namespace streamimage {

namespace {

// One axis of `source` pixels mapped onto `target` pixels. In units of 1 / (source x target),
// source pixel s spans [s * target, (s + 1) * target) and target pixel t spans
// [t * source, (t + 1) * source), so every overlap is an exact integer.
struct Axis {
    // Kept in 64 bits so products such as (s + 1) * target cannot overflow for int sizes.
    std::int64_t source;
    std::int64_t target;

    // The target pixels that source pixel s touches: for 3 source pixels onto 2 target pixels, s =
    // 0 gives 0..0, s = 1 gives 0..1 and s = 2 gives 1..1.
    int FirstTarget(std::int64_t s) const { return int(s * target / source); }
    int LastTarget(std::int64_t s) const { return int(((s + 1) * target - 1) / source); }
    // How many source pixels touch target pixel t, which is the count a target row must receive:
    // for 3 onto 2, t = 1 gives 2 - 1 + 1 = 2, pixels 1 and 2.
    std::int64_t SourcesIn(std::int64_t t) const {
        return ((t + 1) * source - 1) / target - t * source / target + 1;
    }
    // The share of target pixel t that source pixel s covers; the shares of one target
    // pixel add up to 1.
    float Weight(std::int64_t s, std::int64_t t) const {
        // For 3 onto 2, s = 0 covers 2 of target pixel 0's 3 units, weight 2/3, and s = 1 covers 1
        // unit of each target pixel, weight 1/3 in both.
        const std::int64_t overlap = std::min((s + 1) * target, (t + 1) * source) -
                                     std::max(s * target, t * source);
        return float(double(overlap) / double(source));
    }
};

// Rounds to the nearest byte, clamping anything outside 0..255.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

}  // namespace

AreaScaler::AreaScaler(platform::ImageSize source, platform::ImageSize target,
                       std::uint8_t* bottomUpPixels)
    : m_source(source),
      m_target(target),
      m_pixels(bottomUpPixels),
      m_identity(source == target) {
    // At the same size no taps, spans or row sums are needed; pixels go straight to the output.
    if (m_identity) {
        return;
    }
    const Axis across{source.width, target.width};
    // For each source column, the target columns it touches and their weights. m_firstTap[s] to
    // m_firstTap[s + 1] is column s's range in m_taps, hence the one extra entry at the end.
    m_firstTap.reserve(size_t(source.width) + 1);
    for (int s = 0; s < source.width; ++s) {
        m_firstTap.push_back(std::uint32_t(m_taps.size()));
        for (int t = across.FirstTarget(s); t <= across.LastTarget(s); ++t) {
            m_taps.push_back(Tap{t, across.Weight(s, t)});
        }
    }
    m_firstTap.push_back(std::uint32_t(m_taps.size()));
    // When shrinking across, each target column is a run of source columns whose two ends may be
    // partly covered and whose inner columns share one weight: for 5 onto 2, target 0 is columns
    // 0..2 with weights 0.4, 0.4 and 0.2, and m_wholeWeight is 2/5.
    if (target.width <= source.width) {
        m_spans.reserve(size_t(target.width));
        for (int t = 0; t < target.width; ++t) {
            const int first = int(std::int64_t(t) * source.width / target.width);
            const int last = int((std::int64_t(t + 1) * source.width - 1) / target.width);
            m_spans.push_back(Span{first, last, across.Weight(first, t), across.Weight(last, t)});
        }
        m_wholeWeight = float(double(target.width) / double(source.width));
    }
    // m_line holds one target row of four float sums per pixel; m_open has a slot for each target
    // row.
    m_line.resize(size_t(target.width) * 4);
    m_open.resize(size_t(target.height));
}

AreaScaler::~AreaScaler() = default;

std::uint8_t* AreaScaler::TargetRow(int row) const {
    // Row 0 is the top of the picture but the last line in memory: with height 3 and width 2, row
    // 0 starts at byte 16 and row 2 at byte 0.
    return m_pixels + size_t(m_target.height - 1 - row) * size_t(m_target.width) * 4;
}

std::uint8_t* AreaScaler::RowInPlace(int y) {
    // Only when no scaling happens can a row be written straight into the output; otherwise the
    // result is null.
    return m_identity && y >= 0 && y < m_target.height ? TargetRow(y) : nullptr;
}

void AreaScaler::CopyPixels(int y, int firstX, int step, int count, const std::uint8_t* pixels) {
    std::uint8_t* row = TargetRow(y);
    if (pixels == row) {
        return;  // decoded in place
    }
    if (step == 1) {
        std::memcpy(row + size_t(firstX) * 4, pixels, size_t(count) * 4);
        return;
    }
    // Pieces with a step land on every step-th column: firstX 1, step 2 and count 3 fill columns
    // 1, 3 and 5.
    for (int i = 0; i < count; ++i) {
        std::memcpy(row + (size_t(firstX) + size_t(i) * size_t(step)) * 4, pixels + size_t(i) * 4, 4);
    }
}

void AreaScaler::TakePixels(int y, int firstX, int step, int count, const std::uint8_t* pixels) {
    if (y < 0 || y >= m_source.height || firstX < 0 || firstX >= m_source.width || step < 1 ||
        count < 1) {
        return;
    }
    // Drops pixels that would fall past the row's end: with width 10, firstX 1 and step 4, 3
    // pixels are kept, in columns 1, 5 and 9.
    count = std::min<std::int64_t>(count, (std::int64_t(m_source.width) - 1 - firstX) / step + 1);
    if (m_identity) {
        CopyPixels(y, firstX, step, count, pixels);
        return;
    }
    // Once a row could not be opened within the limit, later pieces are ignored and Finish reports
    // the failure.
    if (m_overBudget) {
        return;
    }
    ScaleAcross(firstX, step, count, pixels);
    const float* line = m_line.data();
    const Axis down{m_source.height, m_target.height};
    const size_t values = m_line.size();
    // Each target row that this source row touches gets the line times its vertical share, and
    // count of its pixels are marked as arrived.
    for (int t = down.FirstTarget(y); t <= down.LastTarget(y); ++t) {
        float* row = OpenTargetRow(t);
        if (row == nullptr) {
            continue;
        }
        const float w = down.Weight(y, t);
        for (size_t k = 0; k < values; ++k) {
            row[k] += w * line[k];
        }
        CountIn(t, std::uint64_t(count));
    }
}

void AreaScaler::TakeClearRows(int firstY, int count) {
    const std::int64_t first = std::max(firstY, 0);
    const std::int64_t last = std::min<std::int64_t>(std::int64_t(firstY) + count, m_source.height) - 1;
    if (first > last) {
        return;
    }
    if (m_identity) {
        for (std::int64_t y = first; y <= last; ++y) {
            std::memset(TargetRow(int(y)), 0, size_t(m_target.width) * 4);
        }
        return;
    }
    // Transparent pixels add nothing to the sums; they only count towards completing rows.
    const Axis down{m_source.height, m_target.height};
    for (int t = down.FirstTarget(first); t <= down.LastTarget(last); ++t) {
        // The part of the cleared rows that belongs to target row t, so each target row counts
        // only its own source rows.
        const std::int64_t from = std::max(first, std::int64_t(t) * m_source.height / m_target.height);
        const std::int64_t to =
            std::min(last, (std::int64_t(t + 1) * m_source.height - 1) / m_target.height);
        // Opening first gives the row its full count of missing pixels, so the cleared pixels can
        // be taken off that count.
        if (from <= to && OpenTargetRow(t) != nullptr) {
            CountIn(t, std::uint64_t(to - from + 1) * std::uint64_t(m_source.width));
        }
    }
}

void AreaScaler::CountIn(int row, std::uint64_t pixels) {
    OpenRow& open = m_open[size_t(row)];
    // Saturates at zero, so pixels counted more than once never wrap the count; the row is written
    // as soon as the count reaches zero.
    open.pixelsStillMissing -= std::min(open.pixelsStillMissing, pixels);
    if (open.pixelsStillMissing == 0) {
        WriteTargetRow(row);
    }
}

// One source row (or part of one) into m_line: the target row's width of premultiplied
// sums, each already weighted across.
void AreaScaler::ScaleAcross(int firstX, int step, int count, const std::uint8_t* pixels) {
    // The fast path needs a whole row, in order, while shrinking across, with every alpha 255;
    // and-ing the alphas tests that in one pass.
    if (!m_spans.empty() && firstX == 0 && step == 1 && count == m_source.width) {
        std::uint8_t alphas = 255;  // all alphas and-ed: 255 only when every one is
        for (int i = 0; i < count; ++i) {
            alphas &= pixels[size_t(i) * 4 + 3];
        }
        if (alphas == 255) {
            ShrinkOpaqueRowAcross(pixels);
            return;
        }
    }
    // In the general path each pixel's colour is premultiplied by its alpha and spread over its
    // target columns through the taps: alpha 51 gives share 0.2, so red 200 adds 40 times each
    // weight.
    std::fill(m_line.begin(), m_line.end(), 0.0f);
    float* line = m_line.data();
    const Tap* taps = m_taps.data();
    const std::uint32_t* firstTap = m_firstTap.data();
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* pixel = pixels + size_t(i) * 4;
        float b = pixel[0], g = pixel[1], r = pixel[2];
        const float a = pixel[3];
        if (pixel[3] != 255) {
            const float share = a / 255.0f;
            b *= share;
            g *= share;
            r *= share;
        }
        const int s = firstX + i * step;
        for (std::uint32_t k = firstTap[s]; k < firstTap[s + 1]; ++k) {
            float* sum = line + size_t(taps[k].column) * 4;
            const float w = taps[k].weight;
            sum[0] += w * b;
            sum[1] += w * g;
            sum[2] += w * r;
            sum[3] += w * a;
        }
    }
}

// The common case, and the one that has to be quick: a whole row of opaque pixels shrinking.
// Each target column is its two partly covered source columns, weighted, plus the plain
// integer sum of those between, weighted once.
void AreaScaler::ShrinkOpaqueRowAcross(const std::uint8_t* pixels) {
    float* line = m_line.data();
#ifdef __SSE2__
    // The four bytes of a pixel become the four lanes of one register: a quarter of the
    // instructions of the channel-by-channel loop below.
    const __m128i zero = _mm_setzero_si128();
    // Widens the pixel's four bytes to four 32-bit integer lanes, with blue in lane 0 and alpha in
    // lane 3.
    const auto widen = [zero](const std::uint8_t* pixel) {
        std::int32_t bytes;
        std::memcpy(&bytes, pixel, 4);
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero);
    };
    const __m128 whole = _mm_set1_ps(m_wholeWeight);
    // _mm_set_epi32 lists lanes from the highest, so only lane 3, the alpha, is all ones; andnot
    // clears that lane and or puts in exactly 255.
    const __m128 opaque = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    const __m128 fullAlpha = _mm_set_ps(255.0f, 0.0f, 0.0f, 0.0f);
    for (size_t t = 0; t < m_spans.size(); ++t) {
        const Span& span = m_spans[t];
        const std::uint8_t* first = pixels + size_t(span.first) * 4;
        __m128 sum = _mm_mul_ps(_mm_set1_ps(span.firstWeight), _mm_cvtepi32_ps(widen(first)));
        if (span.last != span.first) {
            const std::uint8_t* last = pixels + size_t(span.last) * 4;
            // The inner columns are summed as integers and weighted once, instead of one multiply
            // per column.
            __m128i between = zero;
            for (const std::uint8_t* p = first + 4; p < last; p += 4) {
                between = _mm_add_epi32(between, widen(p));
            }
            sum = _mm_add_ps(sum, _mm_mul_ps(whole, _mm_cvtepi32_ps(between)));
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(span.lastWeight), _mm_cvtepi32_ps(widen(last))));
        }
        // Opaque: the alpha lane is exactly 255, whatever the rounding of the weights.
        _mm_storeu_ps(line + t * 4, _mm_or_ps(_mm_andnot_ps(opaque, sum), fullAlpha));
    }
#else
    const float whole = m_wholeWeight;
    for (size_t t = 0; t < m_spans.size(); ++t) {
        const Span& span = m_spans[t];
        const std::uint8_t* first = pixels + size_t(span.first) * 4;
        float b = span.firstWeight * first[0];
        float g = span.firstWeight * first[1];
        float r = span.firstWeight * first[2];
        if (span.last != span.first) {
            // The same sums without SSE; alpha is not summed because it is 255 throughout.
            std::uint32_t sumB = 0, sumG = 0, sumR = 0;
            const std::uint8_t* p = first + 4;
            const std::uint8_t* last = pixels + size_t(span.last) * 4;
            for (; p < last; p += 4) {
                sumB += p[0];
                sumG += p[1];
                sumR += p[2];
            }
            b += whole * float(sumB) + span.lastWeight * last[0];
            g += whole * float(sumG) + span.lastWeight * last[1];
            r += whole * float(sumR) + span.lastWeight * last[2];
        }
        float* sum = line + t * 4;
        sum[0] = b;
        sum[1] = g;
        sum[2] = r;
        sum[3] = 255.0f;
    }
#endif
}

float* AreaScaler::OpenTargetRow(int row) {
    OpenRow& open = m_open[size_t(row)];
    // A row's state lives in its slot: sums present means open, no sums with a count above zero
    // means written, and no sums with a count of zero means never opened.
    if (open.sums) {
        return open.sums.get();
    }
    if (open.pixelsStillMissing != 0 || m_overBudget) {
        return nullptr;  // written already; a second delivery of its pixels changes nothing
    }
    const size_t values = size_t(m_target.width) * 4;
    const std::int64_t bytes = std::int64_t(values * sizeof(float));
    // Every open row costs width x 16 bytes, which is 16000 for a width of 1000. The first row
    // that would exceed the limit stops scaling for the rest of the picture.
    if (m_openBytes + bytes > kMemoryLimitBytes) {
        m_overBudget = true;
        return nullptr;
    }
    // Buffers of written rows are reused, zeroed, before new memory is taken.
    if (m_spare.empty()) {
        open.sums = std::make_unique<float[]>(values);
    } else {
        open.sums = std::move(m_spare.back());
        m_spare.pop_back();
        std::fill(open.sums.get(), open.sums.get() + values, 0.0f);
    }
    m_openBytes += bytes;
    // The row is complete once every source pixel touching it has arrived: SourcesIn(row) rows of
    // the full source width.
    open.pixelsStillMissing =
        std::uint64_t(Axis{m_source.height, m_target.height}.SourcesIn(row)) *
        std::uint64_t(m_source.width);
    return open.sums.get();
}

void AreaScaler::WriteTargetRow(int row) {
    OpenRow& open = m_open[size_t(row)];
    const float* sums = open.sums.get();
    std::uint8_t* out = TargetRow(row);
    const size_t values = size_t(m_target.width) * 4;
    bool opaque = true;
    for (size_t i = 3; i < values && opaque; i += 4) {
        // An alpha sum of 254.5 or more rounds to 255, so the colour needs no division.
        opaque = sums[i] >= 254.5f;
    }
    if (opaque) {
        // No colour to divide by its alpha: one plain loop the compiler vectorises.
        for (size_t i = 0; i < values; ++i) {
            // Premultiplied sums of opaque pixels are the colour itself; the sums are never
            // negative, so only the top needs clamping.
            out[i] = static_cast<std::uint8_t>(static_cast<int>(std::min(sums[i] + 0.5f, 255.0f)));
        }
    } else {
        for (int x = 0; x < m_target.width; ++x) {
            const float* sum = sums + size_t(x) * 4;
            std::uint8_t* pixel = out + size_t(x) * 4;
            const std::uint8_t alpha = ToByte(sum[3]);
            if (alpha == 255) {
                pixel[0] = ToByte(sum[0]);
                pixel[1] = ToByte(sum[1]);
                pixel[2] = ToByte(sum[2]);
            } else if (alpha == 0) {
                pixel[0] = pixel[1] = pixel[2] = 0;
            } else {
                // Undoes the premultiplication: an alpha sum of 127.5 and a red sum of 100 give
                // 100 x 2 = 200.
                const float unshare = 255.0f / sum[3];
                pixel[0] = ToByte(sum[0] * unshare);
                pixel[1] = ToByte(sum[1] * unshare);
                pixel[2] = ToByte(sum[2] * unshare);
            }
            pixel[3] = alpha;
        }
    }
    // The buffer goes to m_spare for the next row, and its bytes leave the budget.
    m_spare.push_back(std::move(open.sums));
    m_openBytes -= std::int64_t(size_t(m_target.width) * 4 * sizeof(float));
    // A written row keeps a count that is not zero, which OpenTargetRow reads as "written".
    open.pixelsStillMissing = 1;
}

base::Status AreaScaler::Finish() {
    if (m_overBudget) {
        return base::Error{"scaling the interlaced picture needs more memory than allowed (" +
                           std::to_string(kMemoryLimitMegabytes) + " MB)"};
    }
    if (m_identity) {
        return {};
    }
    // Rows still open lacked some pixels and are written from what did arrive.
    for (int t = 0; t < m_target.height; ++t) {
        if (m_open[size_t(t)].sums) {
            WriteTargetRow(t);
        } else if (m_open[size_t(t)].pixelsStillMissing == 0) {
            std::memset(TargetRow(t), 0, size_t(m_target.width) * 4);  // never reached: clear
        }
    }
    return {};
}

}  // namespace streamimage
