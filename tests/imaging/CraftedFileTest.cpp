// Files made to hurt the readers: every one is decoded or refused within the memory the
// decoder owns and the program's memory limit, through the conversion and through the
// decode the root painter uses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CraftedFiles.h"
#include "TestImages.h"
#include "platform/streamimage/Limits.h"
#include "platform/streamimage/StreamingImageLibrary.h"
#include "platform/streamimage/VisiblePart.h"

namespace {

using imaging::test::TempDir;
using testing_support::PastTheRow;
using testing_support::RunLengthCoding;

struct RunLengthCase {
    RunLengthCoding coding;
    PastTheRow how;
    const char* name;
};

void PrintTo(const RunLengthCase& c, std::ostream* out) { *out << c.name; }

class RunLengthPastTheRow : public testing::TestWithParam<RunLengthCase> {};

// Codes that run on past the row's end, billions of columns without an end of line, are
// dropped: the row keeps what was painted inside it and nothing is written outside it.
TEST_P(RunLengthPastTheRow, KeepsItsRowAndWritesNothingOutsideIt) {
    const RunLengthCase c = GetParam();
    TempDir dir;
    const std::string source = dir.File("crafted.bmp");
    imaging::test::WriteBytes(source, testing_support::BmpRunningPastItsRows(c.coding, c.how, 4, 1));
    streamimage::StreamingImageLibrary library;
    ASSERT_EQ(library.Measure(source), (platform::ImageSize{4, 1}));

    const std::string target = dir.File("conv.bmp");
    const auto converted = library.ConvertToBmp(source, 4, 1, target);
    ASSERT_TRUE(converted) << converted.GetError().message;
    EXPECT_EQ(imaging::test::PixelOf(target, 0, 0), QColor(0, 0, 255));
    EXPECT_EQ(imaging::test::PixelOf(target, 3, 0), QColor(0, 0, 255));

    const auto whole = [](platform::ImageSize size) { return streamimage::PartOfPicture{0, 0, size.width, size.height}; };
    base::Result<streamimage::DecodedPart> part = streamimage::DecodeVisiblePart(source, whole);
    ASSERT_TRUE(part) << part.GetError().message;
    ASSERT_NE(part.Value().pixels, nullptr);
    for (int x = 0; x < 4; ++x) {
        const std::uint8_t* pixel = part.Value().pixels.get() + x * 4;
        EXPECT_EQ((std::array<int, 4>{pixel[0], pixel[1], pixel[2], pixel[3]}), (std::array<int, 4>{255, 0, 0, 255}))
            << "column " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crafted, RunLengthPastTheRow,
    testing::Values(RunLengthCase{RunLengthCoding::Eight, PastTheRow::Runs, "Rle8Runs"},
                    RunLengthCase{RunLengthCoding::Four, PastTheRow::Runs, "Rle4Runs"},
                    RunLengthCase{RunLengthCoding::Eight, PastTheRow::Jumps, "Rle8Jumps"},
                    RunLengthCase{RunLengthCoding::Four, PastTheRow::Jumps, "Rle4Jumps"}),
    [](const testing::TestParamInfo<RunLengthCase>& info) { return std::string(info.param.name); });

// The peak resident set of this process, in kilobytes, since the last ResetPeak.
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear.flush());
}

// What a chunk's length claims is never allocated up front: a PNG of 74 bytes whose text
// claims two gigabytes is refused by every entry without the peak memory moving much.
TEST(CraftedFile, APngClaimingAHugeChunkIsRefusedWithinTheMemoryLimit) {
    TempDir dir;
    const std::string source = dir.File("claims.png");
    const std::string png = testing_support::PngWithAHugeTextChunk();
    ASSERT_EQ(png.size(), 74u);
    imaging::test::WriteBytes(source, png);
    streamimage::StreamingImageLibrary library;
    const auto whole = [](platform::ImageSize size) { return streamimage::PartOfPicture{0, 0, size.width, size.height}; };

    ASSERT_TRUE(ResetPeak());
    const long before = PeakKilobytes();
    EXPECT_EQ(library.Measure(source), (platform::ImageSize{0, 0}));
    EXPECT_FALSE(library.ConvertToBmp(source, 1, 1, dir.File("conv.bmp")));
    base::Result<streamimage::DecodedPart> part = streamimage::DecodeVisiblePart(source, whole);
    EXPECT_TRUE(!part || part.Value().pixels == nullptr);
    const long grownKilobytes = PeakKilobytes() - before;
    EXPECT_LT(grownKilobytes, streamimage::kMemoryLimitMegabytes * 1024 / 8) << "peak grew by " << grownKilobytes << " KB";
}

// A GIF's picture may claim up to 65535 x 65535 pixels on a screen of a few; decoding them
// all would take hours, so such a claim is refused before giflib reads a line.
TEST(CraftedFile, AGifPictureClaimingBillionsOfPixelsIsRefused) {
    TempDir dir;
    const std::string source = dir.File("claims.gif");
    imaging::test::WriteBytes(source, testing_support::GifFrameClaiming(60000, 60000));
    streamimage::StreamingImageLibrary library;
    const auto status = library.ConvertToBmp(source, 10, 10, dir.File("conv.bmp"));
    ASSERT_FALSE(status);
    EXPECT_NE(status.GetError().message.find("claims more than"), std::string::npos) << status.GetError().message;

    imaging::test::WriteBytes(source, testing_support::GifFrameClaiming(1, 1));
    EXPECT_TRUE(library.ConvertToBmp(source, 10, 10, dir.File("conv.bmp"))) << "a small picture still reads";
}

}  // namespace
