// The scaler's arithmetic: every target pixel is the mean of the source area it covers, colour
// weighted by alpha, whatever order the rows and pixels arrive in, written bottom-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/streamimage/AreaScaler.h"

namespace {

using platform::ImageSize;

// A pixel as B, G, R, A; grey ones have B = G = R.
struct Pixel {
    // Channel values from 0 to 255, kept as int so expected values read as plain numbers; Scale
    // narrows them to bytes when it delivers them.
    int b, g, r, a;
    // Compares all four channels, which is what EXPECT_EQ on the nested vectors of Scale's results
    // relies on.
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// Opaque grey; every case built from these has one value in all three colour channels.
Pixel Grey(int value) {
    return Pixel{value, value, value, 255};
}

// gtest calls this to print a pixel in a failure message as (b,g,r,a).
void PrintTo(const Pixel& p, std::ostream* out) {
    *out << "(" << p.b << "," << p.g << "," << p.r << "," << p.a << ")";
}

// The orders Scale feeds rows in: top to bottom, bottom to top, even pixels of every row before
// the odd ones, and fully transparent rows handed over as clear rows rather than as pixels.
enum class Delivery { RowsInOrder, RowsBackwards, EveryOtherPixelFirst, ClearRowsAsSuch };

// Scales `source` (rows top to bottom) and gives the target top to bottom.
std::vector<std::vector<Pixel>> Scale(const std::vector<std::vector<Pixel>>& source, int width,
                                      int height, Delivery delivery) {
    const int sourceHeight = int(source.size());
    const int sourceWidth = int(source[0].size());
    // Every target byte starts as 0xee, so a pixel the scaler never writes shows up in the results
    // instead of passing as zero.
    std::vector<std::uint8_t> target(size_t(width) * size_t(height) * 4, 0xee);
    streamimage::AreaScaler scaler(ImageSize{sourceWidth, sourceHeight}, ImageSize{width, height},
                                   target.data());
    // Packs the row's pixels from index first in steps of step as B, G, R, A bytes. For example,
    // step 2 from index 0 on a row of 3 packs pixels 0 and 2.
    const auto bytes = [](const std::vector<Pixel>& row, int first, int step) {
        std::vector<std::uint8_t> out;
        for (size_t x = size_t(first); x < row.size(); x += size_t(step)) {
            out.insert(out.end(), {std::uint8_t(row[x].b), std::uint8_t(row[x].g),
                                   std::uint8_t(row[x].r), std::uint8_t(row[x].a)});
        }
        return out;
    };
    for (int i = 0; i < sourceHeight; ++i) {
        // RowsBackwards delivers source row sourceHeight - 1 first. The scaler is always told the
        // true row index y, whatever order the rows come in.
        const int y = delivery == Delivery::RowsBackwards ? sourceHeight - 1 - i : i;
        const auto& row = source[size_t(y)];
        const bool clear = std::all_of(row.begin(), row.end(), [](const Pixel& p) { return p.a == 0; });
        // Only rows whose pixels all have alpha 0 go through TakeClearRows; a partly transparent
        // row is still sent as pixels.
        if (delivery == Delivery::ClearRowsAsSuch && clear) {
            scaler.TakeClearRows(y, 1);
        } else if (delivery == Delivery::EveryOtherPixelFirst) {
            const auto even = bytes(row, 0, 2);
            // The first pass sends the even pixels: start 0, step 2, and a count of packed bytes
            // divided by 4.
            scaler.TakePixels(y, 0, 2, int(even.size() / 4), even.data());
        } else {
            const auto all = bytes(row, 0, 1);
            scaler.TakePixels(y, 0, 1, sourceWidth, all.data());
        }
    }
    // The odd pixels follow in a second pass, going up from the bottom row. A row one pixel wide
    // has no odd pixels, so this pass is skipped for it.
    if (delivery == Delivery::EveryOtherPixelFirst && sourceWidth > 1) {
        for (int y = sourceHeight - 1; y >= 0; --y) {
            const auto odd = bytes(source[size_t(y)], 1, 2);
            scaler.TakePixels(y, 1, 2, int(odd.size() / 4), odd.data());
        }
    }
    EXPECT_TRUE(scaler.Finish());
    std::vector<std::vector<Pixel>> result;
    for (int y = 0; y < height; ++y) {
        // The target is bottom-up, so result row y is read from stored row height - 1 - y. For
        // example, with height 2, result row 0 comes from the second stored row.
        const std::uint8_t* row = target.data() + size_t(height - 1 - y) * size_t(width) * 4;
        std::vector<Pixel> pixels;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + size_t(x) * 4;
            pixels.push_back(Pixel{p[0], p[1], p[2], p[3]});
        }
        result.push_back(pixels);
    }
    return result;
}

struct ScaleCase {
    const char* name;
    std::vector<std::vector<Pixel>> source;
    int width, height;
    std::vector<std::vector<Pixel>> expected;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

const Pixel kRed{0, 0, 255, 255};
const Pixel kClear{0, 0, 0, 0};

const ScaleCase kCases[] = {
    {"halves_across", {{Grey(10), Grey(20), Grey(30), Grey(40)}}, 2, 1, {{Grey(15), Grey(35)}}},
    // Three into two: each target pixel is one whole source pixel and half of the middle one.
    {"thirds_across", {{Grey(30), Grey(60), Grey(90)}}, 2, 1, {{Grey(40), Grey(80)}}},
    {"thirds_down", {{Grey(30)}, {Grey(60)}, {Grey(90)}}, 1, 2, {{Grey(40)}, {Grey(80)}}},
    {"both_ways", {{Grey(0), Grey(40)}, {Grey(80), Grey(120)}}, 1, 1, {{Grey(60)}}},
    {"top_stays_top", {{Grey(200), Grey(200)}, {Grey(200), Grey(200)}, {Grey(0), Grey(0)}, {Grey(0), Grey(0)}},
     1, 2, {{Grey(200)}, {Grey(0)}}},
    // A transparent neighbour thins the alpha but lends no colour.
    {"transparent_neighbour", {{kRed, kClear}}, 1, 1, {{Pixel{0, 0, 255, 128}}}},
    {"all_transparent", {{kClear, kClear}}, 1, 1, {{kClear}}},
    {"clear_rows_between", {{Grey(100)}, {kClear}, {Grey(100)}, {kClear}}, 1, 2,
     {{Pixel{100, 100, 100, 128}}, {Pixel{100, 100, 100, 128}}}},
    {"enlarged", {{Grey(10), Grey(50)}}, 4, 1, {{Grey(10), Grey(10), Grey(50), Grey(50)}}},
    {"same_size", {{Grey(1), Grey(2)}, {Grey(3), Grey(4)}}, 2, 2, {{Grey(1), Grey(2)}, {Grey(3), Grey(4)}}},
};

class AreaScalerTest : public ::testing::TestWithParam<ScaleCase> {};

// Each case must give the same target under all four delivery orders.
TEST_P(AreaScalerTest, AveragesTheCoveredAreaInAnyDeliveryOrder) {
    const ScaleCase& c = GetParam();
    for (const Delivery delivery :
         {Delivery::RowsInOrder, Delivery::RowsBackwards, Delivery::EveryOtherPixelFirst,
          Delivery::ClearRowsAsSuch}) {
        EXPECT_EQ(Scale(c.source, c.width, c.height, delivery), c.expected)
            << "delivery " << int(delivery);
    }
}

// Each case is named by its name field, so a failure names the case rather than an index.
INSTANTIATE_TEST_SUITE_P(Cases, AreaScalerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A decoder can write straight into the target only when no scaling happens. Row y lives at
// (height - 1 - y) * width * 4 bytes, so with height 3 and width 2, row 0 is at offset 16 and row
// 2 is at offset 0. A row past the end, or any row while shrinking, gives nullptr.
TEST(AreaScaler, OffersTargetRowsForDecodingInPlaceOnlyAtTheSameSize) {
    std::vector<std::uint8_t> target(2 * 3 * 4);
    streamimage::AreaScaler same(ImageSize{2, 3}, ImageSize{2, 3}, target.data());
    EXPECT_EQ(same.RowInPlace(0), target.data() + 2 * 2 * 4);  // the top row is stored last
    EXPECT_EQ(same.RowInPlace(2), target.data());
    EXPECT_EQ(same.RowInPlace(3), nullptr);
    streamimage::AreaScaler shrinking(ImageSize{4, 6}, ImageSize{2, 3}, target.data());
    EXPECT_EQ(shrinking.RowInPlace(0), nullptr);
}

}  // namespace
