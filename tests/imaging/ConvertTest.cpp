// Converting decodes a picture, scales it into exactly the asked size and saves a 32-bit BMP
// that other programs read; sizes, sources and targets it cannot handle are refused without
// touching the target.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "TestImages.h"
#include "platform/streamimage/StreamingImageLibrary.h"

namespace {

using imaging::test::Near;
using imaging::test::OnPath;
using imaging::test::RunAndRead;
using imaging::test::PixelOf;
using imaging::test::TempDir;
using platform::ImageSize;

// A 14-byte file header plus a 40-byte info header.
constexpr size_t kBmpHeaderBytes = 54;

size_t FileSize(const std::string& path) {
    return static_cast<size_t>(std::filesystem::file_size(path));
}

// Saves a picture of the given size, red on one side and blue on the other, as the given Qt
// format, and returns its path inside dir.
std::string SavedSplit(const TempDir& dir, const char* name, int width, int height,
                       const char* format) {
    const std::string path = dir.File(name);
    imaging::test::SaveImage(imaging::test::SplitImage(width, height, Qt::red, Qt::blue), path,
                             format);
    return path;
}

// 400 x 300 into 160 x 90 changes the aspect ratio, so the output must be the asked size exactly
// rather than fitted inside it.
TEST(Convert, WritesExactlyTheAskedSizeAs32BitBottomUpBmp) {
    TempDir dir;
    const std::string source = SavedSplit(dir, "photo.png", 400, 300, "PNG");
    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    ASSERT_TRUE(library.ConvertToBmp(source, 160, 90, target));
    // 54 + 4 * 160 * 90 = 57654 bytes.
    EXPECT_EQ(FileSize(target), kBmpHeaderBytes + 4 * 160 * 90);
    EXPECT_EQ(library.Measure(target), (ImageSize{160, 90}));
    const std::string bytes = imaging::test::ReadBytes(target);
    EXPECT_EQ(bytes[28], 32);           // bits per pixel
    // The height is stored in bytes 22 to 25, least significant first, so byte 25 holds its sign
    // bit.
    EXPECT_EQ(bytes[25] & 0x80, 0);     // the height's sign bit: bottom-up
    EXPECT_EQ(imaging::test::CountTemporaryFiles(dir.Path()), 0);
}

struct ShrinkCase {
    const char* name;
    const char* format;
    int sourceWidth, sourceHeight, width, height;
};

void PrintTo(const ShrinkCase& c, std::ostream* out) {
    *out << c.name;
}

class ConvertKeepsSides : public ::testing::TestWithParam<ShrinkCase> {};

// Samples the middle row an eighth of the width in from each edge. For example, a width of 100
// samples x 12 and x 87, which lie well inside the two halves.
TEST_P(ConvertKeepsSides, RedStaysLeftAndBlueStaysRight) {
    const ShrinkCase& c = GetParam();
    TempDir dir;
    const std::string source =
        SavedSplit(dir, (std::string("split.") + c.format).c_str(), c.sourceWidth, c.sourceHeight,
                   c.format);
    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    ASSERT_TRUE(library.ConvertToBmp(source, c.width, c.height, target));
    ASSERT_EQ(library.Measure(target), (ImageSize{c.width, c.height}));
    const int y = c.height / 2;
    EXPECT_TRUE(Near(PixelOf(target, c.width / 8, y), Qt::red));
    EXPECT_TRUE(Near(PixelOf(target, c.width - 1 - c.width / 8, y), Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ConvertKeepsSides,
    ::testing::Values(ShrinkCase{"png_quarter", "PNG", 400, 200, 100, 50},
                      ShrinkCase{"jpeg_quarter", "JPG", 1200, 800, 300, 200},
                      ShrinkCase{"jpeg_odd_size", "JPG", 1200, 800, 301, 199},
                      ShrinkCase{"jpeg_uneven_eighths", "JPG", 1203, 801, 300, 200},
                      ShrinkCase{"jpeg_one_side_wider", "JPG", 300, 200, 400, 100},
                      ShrinkCase{"bmp", "BMP", 90, 60, 45, 30},
                      ShrinkCase{"png_enlarged", "PNG", 20, 10, 80, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// A BMP stored top-down must not come out upside down: with red above blue, row 2 of 20 must be
// red and row 17 blue.
TEST(Convert, ReadsTopDownBmpTheRightWayUp) {
    TempDir dir;
    const std::string source = dir.File("down.bmp");
    imaging::test::WriteBytes(source, imaging::test::TopDownBmp(imaging::test::StackedImage(
                                          40, 40, Qt::red, Qt::blue)));
    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    ASSERT_TRUE(library.ConvertToBmp(source, 20, 20, target));
    EXPECT_TRUE(Near(PixelOf(target, 10, 2), Qt::red));
    EXPECT_TRUE(Near(PixelOf(target, 10, 17), Qt::blue));
}

TEST(Convert, ReadsGif) {
    TempDir dir;
    const std::string source = dir.File("a.gif");
    // A solid green GIF is sampled at its centre.
    imaging::test::WriteBytes(source, imaging::test::SolidGif(40, 30, QColor(0, 200, 0)));
    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    ASSERT_TRUE(library.ConvertToBmp(source, 20, 15, target));
    EXPECT_TRUE(Near(PixelOf(target, 10, 7), QColor(0, 200, 0)));
}

TEST(Convert, ReadsGreyJpeg) {
    TempDir dir;
    QImage grey(200, 100, QImage::Format_Grayscale8);
    grey.fill(QColor(128, 128, 128));
    const std::string source = dir.File("grey.jpg");
    imaging::test::SaveImage(grey, source, "JPG");
    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    ASSERT_TRUE(library.ConvertToBmp(source, 50, 25, target));
    // A tolerance of 8 allows for the JPEG's loss on a one-channel picture.
    EXPECT_TRUE(Near(PixelOf(target, 25, 12), QColor(128, 128, 128), 8));
}

TEST(Convert, KeepsTransparencyAsAlpha) {
    TempDir dir;
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const std::string source = dir.File("clear.png");
    imaging::test::SaveImage(image, source, "PNG");
    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    ASSERT_TRUE(library.ConvertToBmp(source, 5, 5, target));
    // Pixels are stored as B, G, R, A, so byte 54 + 3 is the first pixel's alpha, which must stay
    // 0 for a fully transparent source.
    EXPECT_EQ(imaging::test::ReadBytes(target)[kBmpHeaderBytes + 3], 0);
}

TEST(Convert, OtherProgramsReadTheBmp) {
    if (!OnPath("identify")) {
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    }
    TempDir dir;
    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    ASSERT_TRUE(library.ConvertToBmp(SavedSplit(dir, "a.png", 300, 200, "PNG"), 150, 100, target));
    // The format string asks identify for the format, the width and the height, separated by
    // spaces.
    const std::string described = RunAndRead({"identify", "-format", "%m %w %h", target});
    EXPECT_EQ(described.substr(0, 3), "BMP") << described;
    EXPECT_NE(described.find(" 150 100"), std::string::npos) << described;
}

// A header's claim alone costs nothing: the rows are read as they come, and a file whose
// data ends long before its claimed rows is refused as damaged.
TEST(Convert, RefusesAPngWhoseDataEndsLongBeforeItsClaimedSize) {
    TempDir dir;
    const std::string source = dir.File("huge.png");
    imaging::test::WriteBytes(source, imaging::test::PngClaimingSize(40000, 40000));
    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    // The header claims 40000 x 40000 while the data runs out early; the refusal must name the
    // damage and must never create the target.
    const auto status = library.ConvertToBmp(source, 1600, 1600, target);
    ASSERT_FALSE(status);
    EXPECT_NE(status.GetError().message.find("damaged PNG"), std::string::npos)
        << status.GetError().message;
    EXPECT_FALSE(std::filesystem::exists(target));
}

// ru_maxrss is the process's peak resident size, in kilobytes on Linux. As a peak it only grows,
// so a difference measures how far one step raised it.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A JPEG shrinks while it decodes, but never below an eighth: a header claiming 65000 x 65000
// still decodes into 8125 x 8125 pixels, just inside the limit. Whatever the decoder makes of
// the missing data, the memory it takes stays within the limit.
TEST(Convert, KeepsAnEnormousJpegWithinTheLimit) {
    TempDir dir;
    std::string bytes = imaging::test::ReadBytes(SavedSplit(dir, "a.jpg", 64, 64, "JPG"));
    // After the start-of-frame marker come 2 length bytes and 1 precision byte, so frame + 5
    // starts the height, followed by the width.
    const size_t frame = bytes.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    bytes.replace(frame + 5, 4, std::string("\xfd\xe8\xfd\xe8", 4));  // height, width
    const std::string source = dir.File("huge.jpg");
    imaging::test::WriteBytes(source, bytes);
    streamimage::StreamingImageLibrary library;
    ASSERT_EQ(library.Measure(source), (ImageSize{65000, 65000}));
    const long peakBefore = PeakKilobytes();
    const auto status = library.ConvertToBmp(source, 100, 100, dir.File("conv.bmp"));
    // The peak may grow by at most 300 MiB (300 * 1024 kilobytes).
    EXPECT_LT(PeakKilobytes() - peakBefore, 300 * 1024);
    // The decoder may fail or succeed on the missing data; only a success is checked, for the
    // asked size.
    if (status) {
        EXPECT_EQ(library.Measure(dir.File("conv.bmp")), (ImageSize{100, 100}));
    }
}

TEST(Convert, RefusesAPngWithABrokenDataChunk) {
    TempDir dir;
    std::string bytes = imaging::test::ReadBytes(SavedSplit(dir, "a.png", 64, 64, "PNG"));
    const size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // data + 4 is the first byte after the chunk type, so this flips every bit of the third byte
    // of the compressed data.
    bytes[data + 6] = static_cast<char>(bytes[data + 6] ^ 0xff);
    const std::string source = dir.File("broken.png");
    imaging::test::WriteBytes(source, bytes);
    streamimage::StreamingImageLibrary library;
    EXPECT_EQ(library.Measure(source), (ImageSize{64, 64}));  // the header is whole
    EXPECT_FALSE(library.ConvertToBmp(source, 32, 32, dir.File("conv.bmp")));
}

TEST(Convert, RefusesATargetTooLargeToHold) {
    TempDir dir;
    streamimage::StreamingImageLibrary library;
    // 20000 x 20000 x 4 bytes is 1.6 GB, refused before any target file is created.
    EXPECT_FALSE(library.ConvertToBmp(SavedSplit(dir, "a.png", 40, 40, "PNG"), 20000, 20000,
                                      dir.File("conv.bmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("conv.bmp")));
}

TEST(Convert, RefusesEmptyAndNegativeSizes) {
    TempDir dir;
    const std::string source = SavedSplit(dir, "a.png", 40, 40, "PNG");
    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    // Zero in either dimension and a negative width are each refused without creating the target.
    EXPECT_FALSE(library.ConvertToBmp(source, 0, 10, target));
    EXPECT_FALSE(library.ConvertToBmp(source, 10, 0, target));
    EXPECT_FALSE(library.ConvertToBmp(source, -5, 10, target));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(Convert, RefusesWhatIsNotAPictureAndKeepsTheOldTarget) {
    TempDir dir;
    const std::string target = dir.File("conv.bmp");
    imaging::test::WriteBytes(target, "previous conversion");
    const std::string page = dir.File("page.jpg");
    // HTML under a .jpg name checks that the content decides, not the extension; a missing source
    // must keep the old target as well.
    imaging::test::WriteBytes(page, "<html></html>");
    streamimage::StreamingImageLibrary library;
    EXPECT_FALSE(library.ConvertToBmp(page, 10, 10, target));
    EXPECT_FALSE(library.ConvertToBmp(dir.File("missing.png"), 10, 10, target));
    EXPECT_EQ(imaging::test::ReadBytes(target), "previous conversion");
}

TEST(Convert, FailsWhenTheTargetFolderDoesNotExist) {
    TempDir dir;
    streamimage::StreamingImageLibrary library;
    EXPECT_FALSE(library.ConvertToBmp(SavedSplit(dir, "a.png", 40, 40, "PNG"), 10, 10,
                                      dir.File("no-such-folder/conv.bmp")));
}

TEST(Convert, LeavesATargetThatCannotBeReplacedUntouched) {
    TempDir dir;
    // A folder in the target's place cannot be replaced by a file, not even by root.
    const std::string target = dir.File("conv.bmp");
    std::filesystem::create_directory(target);
    // A file inside the folder shows whether the folder survived untouched.
    imaging::test::WriteBytes(target + "/inside", "kept");
    streamimage::StreamingImageLibrary library;
    EXPECT_FALSE(library.ConvertToBmp(SavedSplit(dir, "a.png", 40, 40, "PNG"), 10, 10, target));
    EXPECT_EQ(imaging::test::ReadBytes(target + "/inside"), "kept");
    EXPECT_EQ(imaging::test::CountTemporaryFiles(dir.Path()), 0);
}

TEST(Convert, LeavesTheTargetUntouchedInAReadOnlyFolder) {
    // Root ignores the folder's missing write permission, so the refusal this test needs cannot
    // happen.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    TempDir dir;
    const std::string folder = dir.File("locked");
    std::filesystem::create_directory(folder);
    const std::string target = folder + "/conv.bmp";
    imaging::test::WriteBytes(target, "previous conversion");
    // Mode 0555 keeps the folder readable but lets no file be created, renamed or removed in it.
    // Write permission comes back before the target is read.
    chmod(folder.c_str(), 0555);
    streamimage::StreamingImageLibrary library;
    EXPECT_FALSE(library.ConvertToBmp(SavedSplit(dir, "a.png", 40, 40, "PNG"), 10, 10, target));
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(imaging::test::ReadBytes(target), "previous conversion");
}

TEST(Convert, LeavesTheTargetUntouchedWhenTheDiskFillsUp) {
    TempDir dir;
    const std::string source = SavedSplit(dir, "a.png", 400, 400, "PNG");
    const std::string target = dir.File("conv.bmp");
    imaging::test::WriteBytes(target, "previous conversion");
    streamimage::StreamingImageLibrary library;
    {
        // The 200 x 200 target needs 54 + 160000 bytes against a 4096-byte cap. The block ends
        // before the reads, so they run without the cap.
        imaging::test::FileSizeLimit limit(4096);
        EXPECT_FALSE(library.ConvertToBmp(source, 200, 200, target));
    }
    EXPECT_EQ(imaging::test::ReadBytes(target), "previous conversion");
    EXPECT_EQ(imaging::test::CountTemporaryFiles(dir.Path()), 0);
}

TEST(Convert, JpegCutAfterItsHeaderMeasuresItsHeaderAndConvertsWithoutHarm) {
    TempDir dir;
    const std::string whole = SavedSplit(dir, "whole.jpg", 600, 400, "JPG");
    const std::string bytes = imaging::test::ReadBytes(whole);
    const std::string cut = dir.File("cut.jpg");
    // Only the first half of the file is kept; the header at its start stays whole.
    imaging::test::WriteBytes(cut, bytes.substr(0, bytes.size() / 2));
    streamimage::StreamingImageLibrary library;
    // Measuring reads the header only, which is whole.
    EXPECT_EQ(library.Measure(cut), (ImageSize{600, 400}));
    // The decoder fills what is missing; either way nothing breaks.
    const auto status = library.ConvertToBmp(cut, 150, 100, dir.File("conv.bmp"));
    if (status) {
        EXPECT_EQ(library.Measure(dir.File("conv.bmp")), (ImageSize{150, 100}));
    }
}

// Four threads share one library for ten rounds each: even threads use the PNG and odd ones the
// JPEG. Each thread writes its own target with width 60 + t, so the final sizes show which thread
// wrote which file.
TEST(Convert, ServesSeveralThreadsAtOnce) {
    TempDir dir;
    const std::string png = SavedSplit(dir, "a.png", 300, 200, "PNG");
    const std::string jpeg = SavedSplit(dir, "a.jpg", 600, 400, "JPG");
    streamimage::StreamingImageLibrary library;
    std::vector<std::thread> threads;
    // One counter per thread, so the threads never write to the same element.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                const std::string target = dir.File("conv" + std::to_string(t) + ".bmp");
                if (library.Measure(t % 2 == 0 ? png : jpeg).width == 0 ||
                    !library.ConvertToBmp(t % 2 == 0 ? png : jpeg, 60 + t, 40, target)) {
                    ++failures[size_t(t)];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(failures[size_t(t)], 0);
        EXPECT_EQ(library.Measure(dir.File("conv" + std::to_string(t) + ".bmp")),
                  (ImageSize{60 + t, 40}));
    }
}

// A conversion gives back the pixels it wrote, for a desktop that paints them without reading
// the file again: the target's size, the rows as the bitmap holds them, bottom first.
TEST(Convert, GivesBackThePixelsItWrote) {
    TempDir dir;
    streamimage::StreamingImageLibrary library;
    const std::string target = dir.File("conv.bmp");
    const auto picture = library.ConvertToBmp(SavedSplit(dir, "a.png", 90, 60, "PNG"), 30, 20, target);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.Value().width, 30);
    EXPECT_EQ(picture.Value().height, 20);
    const std::string file = imaging::test::ReadBytes(target);
    // 30 * 20 * 4 = 2400 bytes, which are the last bytes of the file.
    const size_t pixelBytes = 30 * 20 * 4;
    ASSERT_GE(file.size(), pixelBytes);
    const std::string written = file.substr(file.size() - pixelBytes);
    ASSERT_NE(picture.Value().bottomUpPixels, nullptr);
    // The returned pixels must equal the file's pixel data byte for byte, in the same bottom-up
    // row order.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture.Value().bottomUpPixels.get()), pixelBytes), written);
}

}  // namespace

namespace {

// Damaged copies of real pictures of every format (cut short, single bytes changed) either
// convert to the asked size or fail with a reason; none crashes or leaves a broken target.
TEST(Convert, DamagedPicturesConvertOrFailWithAReason) {
    TempDir dir;
    std::vector<std::string> originals{
        imaging::test::ReadBytes(SavedSplit(dir, "a.png", 40, 30, "PNG")),
        imaging::test::ReadBytes(SavedSplit(dir, "a.jpg", 40, 30, "JPG")),
        imaging::test::ReadBytes(SavedSplit(dir, "a.bmp", 40, 30, "BMP")),
        imaging::test::SolidGif(40, 30, QColor(0, 200, 0)),
    };
    // With ImageMagick's convert on the path, four more variants are added: interlaced PNG and
    // GIF, a run-length BMP and a progressive JPEG. Each entry holds an output prefix and a file
    // name, split at the colon.
    if (OnPath("convert")) {
        for (const char* made : {"PNG:il.png", "GIF:il.gif", "BMP3:rle.bmp", "JPEG:prog.jpg"}) {
            const std::string name = std::string(made).substr(std::string(made).find(':') + 1);
            const std::string path = dir.File(name);
            // BMP run-length coding works on palette images, so rle.bmp alone is asked for as
            // Palette.
            RunAndRead({"convert", "-size", "40x30", "gradient:red-blue", "-interlace", "Line",
                        "-compress", "RLE", "-type", name == "rle.bmp" ? "Palette" : "TrueColor",
                        std::string(made).substr(0, std::string(made).find(':') + 1) + path});
            originals.push_back(imaging::test::ReadBytes(path));
        }
    }
    // A xorshift generator with a fixed seed, so every run damages the same bytes.
    std::uint64_t noise = 0x2545f4914f6cdd1dull;
    const auto next = [&noise] {
        noise ^= noise << 13;
        noise ^= noise >> 7;
        noise ^= noise << 17;
        return noise;
    };
    streamimage::StreamingImageLibrary library;
    const std::string source = dir.File("damaged");
    const std::string target = dir.File("conv.bmp");
    int converted = 0;
    int refused = 0;
    for (const std::string& original : originals) {
        ASSERT_FALSE(original.empty());
        std::vector<std::string> damaged;
        // Nine cuts, at 10% to 90% of the length, then 40 single-byte changes: 49 damaged copies
        // per original.
        for (int part = 1; part < 10; ++part) {
            damaged.push_back(original.substr(0, original.size() * size_t(part) / 10));
        }
        for (int i = 0; i < 40; ++i) {
            std::string copy = original;
            copy[next() % copy.size()] = static_cast<char>(next());
            damaged.push_back(copy);
        }
        for (const std::string& bytes : damaged) {
            imaging::test::WriteBytes(source, bytes);
            // The old target is removed first, so the existence check after a refusal reflects
            // only this conversion.
            std::filesystem::remove(target);
            const auto status = library.ConvertToBmp(source, 16, 12, target);
            if (status) {
                ++converted;
                EXPECT_EQ(library.Measure(target), (ImageSize{16, 12}));
            } else {
                ++refused;
                // rfind with position 0 matches only at the start, so the message must begin with
                // this prefix.
                EXPECT_EQ(status.GetError().message.rfind("Cannot convert " + source + ": ", 0), 0u)
                    << status.GetError().message;
                EXPECT_FALSE(std::filesystem::exists(target));
            }
        }
    }
    // Both counts above zero show that the damage reached both outcomes, not just one of them.
    EXPECT_GT(converted, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace

namespace {

// A run-length BMP of `side` x `side` pixels whose codes end the bitmap at once: all of it
// skipped, transparent.
std::string EmptyRunLengthBmp(std::uint32_t side) {
    // Appends a value as four bytes, least significant first, as BMP fields are stored.
    const auto put32 = [](std::string& out, std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
    };
    std::string bmp = "BM";
    // The file size and the reserved field are left as 0.
    put32(bmp, 0);
    put32(bmp, 0);
    put32(bmp, 54 + 1024);  // pixels after the header and a palette of 256 colours
    put32(bmp, 40);
    // Width and height both equal side; the positive height makes the bitmap bottom-up.
    put32(bmp, side);
    put32(bmp, side);
    bmp += std::string("\x01\x00\x08\x00", 4);  // one plane, 8 bits per pixel
    put32(bmp, 1);                              // RLE8
    // Image size, both resolutions, colours used and important colours, all 0.
    for (int i = 0; i < 5; ++i) put32(bmp, 0);
    // 256 palette entries of 4 bytes each, all zero.
    bmp += std::string(1024, '\0');
    bmp += std::string("\x00\x01", 2);  // end of the bitmap
    return bmp;
}

// A GIF whose screen is `side` x `side` pixels with one small frame in its corner.
std::string SmallFrameOnAHugeScreen(std::uint16_t side) {
    // GIF dimensions follow the 6-byte signature, little-endian: logical screen width at bytes 6
    // and 7, height at 8 and 9. The 4 x 4 frame itself stays as it was.
    std::string gif = imaging::test::SolidGif(4, 4, Qt::red);
    gif[6] = gif[8] = static_cast<char>(side & 0xff);
    gif[7] = gif[9] = static_cast<char>(side >> 8);
    return gif;
}

// Pictures that are mostly skipped rows (a run-length BMP's jumps, a GIF's uncovered screen)
// cost their target rows, not their source pixels: 40000 x 40000 of them convert at once.
TEST(Convert, SkippedRowsOfHugePicturesCostNothingPerPixel) {
    TempDir dir;
    streamimage::StreamingImageLibrary library;
    for (const auto& [name, bytes] : {std::pair{"sparse.bmp", EmptyRunLengthBmp(40000)},
                                      std::pair{"sparse.gif", SmallFrameOnAHugeScreen(40000)}}) {
        const std::string source = dir.File(name);
        imaging::test::WriteBytes(source, bytes);
        // Both pictures must measure 40000 x 40000 although their files are tiny.
        ASSERT_EQ(library.Measure(source), (ImageSize{40000, 40000})) << name;
        const std::string target = dir.File("conv.bmp");
        const auto status = library.ConvertToBmp(source, 100, 100, target);
        ASSERT_TRUE(status) << name << ": " << status.GetError().message;
        const std::string converted = imaging::test::ReadBytes(target);
        // The alpha of target pixel (50, 50) lies at 54 + (50 * 100 + 50) * 4 + 3. Nothing covers
        // the centre in either picture, so it must stay transparent.
        EXPECT_EQ(converted[54 + (50 * 100 + 50) * 4 + 3], 0) << name << ": transparent";
    }
}

// Beyond the pixels one conversion goes through, a picture is refused at once rather than
// worked through for hours.
TEST(Convert, RefusesATinyFileAskingForBillionsOfPixels) {
    TempDir dir;
    const std::string source = dir.File("sparse.bmp");
    imaging::test::WriteBytes(source, EmptyRunLengthBmp(50000));
    streamimage::StreamingImageLibrary library;
    EXPECT_EQ(library.Measure(source), (ImageSize{50000, 50000}));
    // 50000 x 50000 is 2.5 billion pixels; the refusal must name the size.
    const auto status = library.ConvertToBmp(source, 100, 100, dir.File("conv.bmp"));
    ASSERT_FALSE(status);
    EXPECT_NE(status.GetError().message.find("50000 x 50000"), std::string::npos)
        << status.GetError().message;
}

}  // namespace
