// The BMP writer's layout: a 54-byte header of a 32-bit BI_RGB bitmap, bottom-up rows of
// blue, green, red and alpha bytes, and an all-or-nothing replacement of the target.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "TestImages.h"
#include "platform/qtimage/BmpWriter.h"

namespace {

using imaging::test::TempDir;

std::uint32_t Read32(const std::string& bytes, size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}

std::uint16_t Read16(const std::string& bytes, size_t at) {
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

TEST(BmpWriter, WritesHeaderFieldsOfA32BitBottomUpBitmap) {
    TempDir dir;
    const std::string path = dir.File("conv.bmp");
    ASSERT_TRUE(qtimage::WriteBmp(imaging::test::SplitImage(7, 3, Qt::red, Qt::blue), path));
    const std::string bytes = imaging::test::ReadBytes(path);
    ASSERT_EQ(bytes.size(), 54u + 4u * 7u * 3u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Read32(bytes, 2), bytes.size());
    EXPECT_EQ(Read32(bytes, 10), 54u);
    EXPECT_EQ(Read32(bytes, 14), 40u);
    EXPECT_EQ(Read32(bytes, 18), 7u);
    EXPECT_EQ(Read32(bytes, 22), 3u);  // positive: bottom-up
    EXPECT_EQ(Read16(bytes, 26), 1);
    EXPECT_EQ(Read16(bytes, 28), 32);
    EXPECT_EQ(Read32(bytes, 30), 0u);  // BI_RGB
    EXPECT_EQ(Read32(bytes, 34), 4u * 7u * 3u);
}

TEST(BmpWriter, StoresTheBottomRowFirstAsBlueGreenRedAlpha) {
    TempDir dir;
    const std::string path = dir.File("conv.bmp");
    QImage image = imaging::test::StackedImage(2, 2, QColor(10, 20, 30), QColor(40, 50, 60));
    ASSERT_TRUE(qtimage::WriteBmp(image, path));
    const std::string bytes = imaging::test::ReadBytes(path);
    ASSERT_EQ(bytes.size(), 54u + 16u);
    EXPECT_EQ(bytes.substr(54, 4), std::string("\x3c\x32\x28\xff", 4));  // bottom row first
    EXPECT_EQ(bytes.substr(62, 4), std::string("\x1e\x14\x0a\xff", 4));
}

TEST(BmpWriter, KeepsStraightAlphaOfTransparentPictures) {
    TempDir dir;
    const std::string path = dir.File("conv.bmp");
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 100, 50, 128));
    ASSERT_TRUE(qtimage::WriteBmp(image, path));
    EXPECT_EQ(imaging::test::ReadBytes(path).substr(54), std::string("\x32\x64\xc8\x80", 4));
}

TEST(BmpWriter, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.File("conv.bmp");
    imaging::test::WriteBytes(path, "old content");
    ASSERT_TRUE(qtimage::WriteBmp(imaging::test::SplitImage(4, 4, Qt::red, Qt::blue), path));
    EXPECT_EQ(imaging::test::ReadBytes(path).size(), 54u + 64u);
    EXPECT_EQ(imaging::test::CountTemporaryFiles(dir.Path()), 0);
}

TEST(BmpWriter, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.File("conv.bmp");
    imaging::test::WriteBytes(path, "old content");
    {
        imaging::test::FileSizeLimit limit(1000);
        EXPECT_FALSE(qtimage::WriteBmp(imaging::test::SplitImage(100, 100, Qt::red, Qt::blue), path));
    }
    EXPECT_EQ(imaging::test::ReadBytes(path), "old content");
    EXPECT_EQ(imaging::test::CountTemporaryFiles(dir.Path()), 0);
}

TEST(BmpWriter, RefusesEmptyPicturesAndLayoutsOtherThan32Bits) {
    TempDir dir;
    QImage image(2, 2, QImage::Format_Grayscale8);
    image.fill(0);
    EXPECT_FALSE(qtimage::WriteBmp(image, dir.File("conv.bmp")));
    EXPECT_FALSE(qtimage::WriteBmp(QImage(), dir.File("conv.bmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("conv.bmp")));
}

}  // namespace
