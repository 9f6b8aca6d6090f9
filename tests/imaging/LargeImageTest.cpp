// A picture far larger than memory allows to hold decoded (30000 x 30000, 3.6 GB as 32-bit
// pixels) converts in memory for the target and a few rows, in the right colours and the
// right way up.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestImages.h"
#include "platform/streamimage/StreamingImageLibrary.h"

namespace {

using imaging::test::TempDir;

constexpr int kSide = 30000;

// A 1-bit palette PNG: the top-left quarter red, everything else blue. Compresses to a few
// hundred kilobytes, so it is cheap to make.
void WriteQuarterRedPng(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("libpng cannot write " + path);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kSide, kSide, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, palette, 2);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    std::vector<png_byte> top((kSide + 7) / 8, 0xff);
    std::fill(top.begin(), top.begin() + kSide / 2 / 8, png_byte(0));  // 15000 is a multiple of 8
    const std::vector<png_byte> bottom((kSide + 7) / 8, 0xff);
    for (int y = 0; y < kSide; ++y) {
        png_write_row(png, y < kSide / 2 ? top.data() : bottom.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(LargeImage, A30000SquarePngConvertsInBoundedMemoryInItsColours) {
    TempDir dir;
    const std::string source = dir.File("huge.png");
    WriteQuarterRedPng(source);
    streamimage::StreamingImageLibrary library;
    ASSERT_EQ(library.Measure(source), (platform::ImageSize{kSide, kSide}));
    const std::string target = dir.File("conv.bmp");
    const long peakBefore = PeakKilobytes();
    const auto status = library.ConvertToBmp(source, 1080, 1080, target);
    ASSERT_TRUE(status) << status.GetError().message;
    // Holding the picture would take 3.6 GB; the target and a few rows take a few megabytes
    // (bench_images reports the real peak; this bound only has to tell the two apart, also
    // under the sanitizers).
    EXPECT_LT(PeakKilobytes() - peakBefore, 400 * 1024);
    EXPECT_EQ(library.Measure(target), (platform::ImageSize{1080, 1080}));
    const auto colour = [&](int x, int y) { return imaging::test::PixelOf(target, x, y); };
    EXPECT_EQ(colour(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(colour(530, 530), QColor(255, 0, 0));
    EXPECT_EQ(colour(550, 10), QColor(0, 0, 255));
    EXPECT_EQ(colour(10, 550), QColor(0, 0, 255));
    EXPECT_EQ(colour(1079, 1079), QColor(0, 0, 255));
}

}  // namespace
