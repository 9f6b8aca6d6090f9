// The BMP writer's layout: a 54-byte header of a 32-bit BI_RGB bitmap, the rows exactly as
// given (bottom row first, blue, green, red, alpha), and an all-or-nothing replacement.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TestImages.h"
#include "platform/streamimage/BmpWriter.h"

namespace {

using imaging::test::TempDir;

// Little-endian 32-bit read, the byte order of every BMP header field.
std::uint32_t Read32(const std::string& bytes, size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}

// Little-endian 16-bit read.
std::uint16_t Read16(const std::string& bytes, size_t at) {
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

std::vector<std::uint8_t> Pixels(int width, int height) {
    std::vector<std::uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The byte value i * 7 wraps past 255. Since 7 and 256 share no factor, values repeat only
        // every 256 bytes, so a shifted or swapped byte changes the comparison.
        pixels[i] = std::uint8_t(i * 7);
    }
    return pixels;
}

TEST(BmpWriter, WritesHeaderFieldsOfA32BitBottomUpBitmapAndTheRowsAsGiven) {
    TempDir dir;
    const std::string path = dir.File("conv.bmp");
    const std::vector<std::uint8_t> pixels = Pixels(7, 3);
    // Each 7-pixel row is 28 bytes, a multiple of 4, so the format needs no row padding and the
    // pixel data must equal the input byte for byte.
    ASSERT_TRUE(streamimage::WriteBmp(path, 7, 3, pixels.data()));
    const std::string bytes = imaging::test::ReadBytes(path);
    // 54 header bytes plus 4 * 7 * 3 = 84 pixel bytes, 138 in all.
    ASSERT_EQ(bytes.size(), 54u + 4u * 7u * 3u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Header offsets: 2 holds the file size, 10 where the pixels start, 14 the info header size,
    // 18 the width, 22 the height, 26 the planes, 28 the bits per pixel, 30 the compression and 34
    // the pixel byte count.
    EXPECT_EQ(Read32(bytes, 2), bytes.size());
    EXPECT_EQ(Read32(bytes, 10), 54u);
    EXPECT_EQ(Read32(bytes, 14), 40u);
    EXPECT_EQ(Read32(bytes, 18), 7u);
    EXPECT_EQ(Read32(bytes, 22), 3u);  // positive: bottom-up
    EXPECT_EQ(Read16(bytes, 26), 1);
    EXPECT_EQ(Read16(bytes, 28), 32);
    EXPECT_EQ(Read32(bytes, 30), 0u);  // BI_RGB
    EXPECT_EQ(Read32(bytes, 34), 4u * 7u * 3u);
    EXPECT_EQ(bytes.substr(54), std::string(pixels.begin(), pixels.end()));
}

TEST(BmpWriter, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.File("conv.bmp");
    imaging::test::WriteBytes(path, "old content");
    // The old 11-byte content must be fully replaced: 54 + 4 * 4 * 4 = 118 bytes.
    ASSERT_TRUE(streamimage::WriteBmp(path, 4, 4, Pixels(4, 4).data()));
    EXPECT_EQ(imaging::test::ReadBytes(path).size(), 54u + 64u);
    EXPECT_EQ(imaging::test::CountTemporaryFiles(dir.Path()), 0);
}

TEST(BmpWriter, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.File("conv.bmp");
    imaging::test::WriteBytes(path, "old content");
    {
        // The 100 x 100 bitmap needs 54 + 40000 bytes, far over the 1000-byte cap, so the write
        // must fail part-way. The inner block lifts the cap again before the file is read back.
        imaging::test::FileSizeLimit limit(1000);
        EXPECT_FALSE(streamimage::WriteBmp(path, 100, 100, Pixels(100, 100).data()));
    }
    EXPECT_EQ(imaging::test::ReadBytes(path), "old content");
    EXPECT_EQ(imaging::test::CountTemporaryFiles(dir.Path()), 0);
}

TEST(BmpWriter, RefusesEmptySizes) {
    TempDir dir;
    const std::vector<std::uint8_t> pixels = Pixels(2, 2);
    // A zero width and a negative height are both refused, and no file may appear.
    EXPECT_FALSE(streamimage::WriteBmp(dir.File("conv.bmp"), 0, 2, pixels.data()));
    EXPECT_FALSE(streamimage::WriteBmp(dir.File("conv.bmp"), 2, -1, pixels.data()));
    EXPECT_FALSE(std::filesystem::exists(dir.File("conv.bmp")));
}

}  // namespace
