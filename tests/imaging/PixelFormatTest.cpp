// Every pixel format the program meets comes out in its own colours in conv.bmp: palettes of
// 1 to 8 bits, grey with and without alpha, 16 bits per channel, RGBA, CMYK and progressive
// JPEG, interlaced PNG and GIF, an animated GIF's first frame, and the BMP variants. Each
// fixture is written by ImageMagick's convert at test time and checked to really be of its
// format before its conversion is checked, pixel by pixel, in the BMP's own bytes.
#include <gtest/gtest.h>

#include <QColor>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "TestImages.h"
#include "platform/streamimage/StreamingImageLibrary.h"

namespace {

using imaging::test::TempDir;

// The colour of a pixel of a 32-bit bottom-up BMP, alpha included, read from its bytes.
QColor BmpPixel(const std::string& bytes, int x, int y) {
    // bytes.at throws on a file too short for the offset instead of reading past its end; the cast
    // keeps each byte unsigned before shifting.
    const auto at = [&](size_t i) { return std::uint8_t(bytes.at(i)); };
    // BMP stores width at offset 18 and height at 22, little-endian; a negative height would mean
    // top-down rows, which this reader does not expect.
    const int width = int(at(18) | at(19) << 8 | at(20) << 16 | at(21) << 24);
    const int height = int(at(22) | at(23) << 8 | at(24) << 16 | at(25) << 24);
    // 54 is the 14-byte file header plus the 40-byte info header; rows run bottom-up, and 32-bit
    // rows need no padding. For a 32 x 16 target, pixel (1, 1) sits at 54 + (14 * 32 + 1) * 4 =
    // 1850.
    const size_t offset = 54 + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
    // Each pixel is stored blue, green, red, alpha.
    return QColor(at(offset + 2), at(offset + 1), at(offset), at(offset + 3));
}

// Colour channels must fall within tolerance and alpha within 2.
bool NearWithAlpha(QColor actual, QColor expected, int tolerance) {
    if (expected.alpha() == 0) {
        return actual.alpha() == 0;  // a transparent pixel's colour does not matter
    }
    return imaging::test::Near(actual, expected, tolerance) &&
           std::abs(actual.alpha() - expected.alpha()) <= 2;
}

// Checks of what ImageMagick wrote, so a case cannot silently test another format.
bool PngIs(const std::string& b, int depth, int colourType, int interlace) {
    // Offsets 24, 25 and 28 are the IHDR's bit depth, colour type and interlace method; colour
    // type 3 is palette, 0 grey, 4 grey with alpha, 2 RGB, 6 RGBA.
    return b.size() > 28 && b[24] == depth && b[25] == colourType && b[28] == interlace;
}

int JpegComponents(const std::string& b, char frameMarker) {
    // Finds the first 0xFF followed by the frame marker (0xC0 baseline, 0xC2 progressive); the
    // component count sits nine bytes on, after length, precision, height and width. Gives 0 when
    // the marker is absent or the file ends too soon.
    const size_t at = b.find(std::string("\xff") + frameMarker);
    return at == std::string::npos || at + 9 >= b.size() ? 0 : b[at + 9];
}

// Offset 28 holds bits per pixel and 30 the low byte of compression: 0 none, 1 RLE8, 3 bit fields.
bool BmpIs(const std::string& b, int bits, int compression) {
    return b.size() > 30 && b[28] == bits && b[30] == compression;
}

// The flags of the first frame's image descriptor, after the global colour table and any
// extensions before it.
int GifFirstFrameFlags(const std::string& b) {
    // 13 skips the 6-byte signature and 7-byte screen descriptor; when bit 0x80 of byte 10 is set,
    // a global table of 3 * 2^(n + 1) bytes follows, so n = 1 adds 12.
    size_t at = 13;
    if (b.size() > 10 && (b[10] & 0x80) != 0) at += 3u << ((b[10] & 7) + 1);
    // '!' opens an extension; the introducer and label are skipped, then each sub-block by its
    // length byte, then the zero terminator.
    while (at < b.size() && b[at] == '!') {
        at += 2;
        while (at < b.size() && b[at] != 0) at += size_t(std::uint8_t(b[at])) + 1;
        ++at;
    }
    // ',' opens the image descriptor, whose packed flags lie at offset 9; -1 when no descriptor is
    // found.
    return at + 9 < b.size() && b[at] == ',' ? std::uint8_t(b[at + 9]) : -1;
}

int GifFrames(const std::string& path) {
    // identify prints one line per frame, so its newlines count the frames.
    const std::string listed = imaging::test::RunAndRead({"identify", path});
    return int(std::count(listed.begin(), listed.end(), '\n'));
}

struct FormatCase {
    const char* name;
    std::vector<std::string> arguments;  // for convert, before the output file's name
    std::string file;                    // the output's name, with ImageMagick's format prefix
    // Takes the path as well as the bytes because the animated case asks identify about the file.
    bool (*isWanted)(const std::string& bytes, const std::string& path);
    QColor left, right;  // expected in the left and right halves
    int tolerance;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

// Left half one colour, right half another, 64 x 32 in all.
std::vector<std::string> Halves(const char* left, const char* right, std::vector<std::string> more = {}) {
    // +append joins the two 32 x 32 tiles side by side; any extra options come after the join.
    std::vector<std::string> arguments{"-size", "32x32", std::string("xc:") + left,
                                       "-size", "32x32", std::string("xc:") + right, "+append"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kDark(0x40, 0x40, 0x40);
const QColor kLight(0xc0, 0xc0, 0xc0);
const QColor kClear(0, 0, 0, 0);

// Lossless formats allow 2 per channel; JPEG allows 40 for colour and 12 for grey because it is
// lossy. The interlaced palette case checks only colour type and interlace, leaving the bit depth
// to convert.
const FormatCase kCases[] = {
    // A 1-bit palette: see OneColourPngOfOneBitShrinksRed; ImageMagick writes two colours in 2 bits.
    {"png_palette_2bit", Halves("red", "blue", {"-colors", "2"}), "PNG:p2.png",
     [](const std::string& b, const std::string&) { return PngIs(b, 2, 3, 0); }, kRed, kBlue, 2},
    {"png_palette_8bit", Halves("red", "blue"), "PNG8:p8.png",
     [](const std::string& b, const std::string&) { return PngIs(b, 8, 3, 0); }, kRed, kBlue, 2},
    {"png_palette_transparent", Halves("red", "none"), "PNG8:pt.png",
     [](const std::string& b, const std::string&) { return PngIs(b, 8, 3, 0) && b.find("tRNS") != std::string::npos; },
     kRed, kClear, 2},
    {"png_mono", Halves("black", "white", {"-define", "png:bit-depth=1", "-define", "png:color-type=0"}),
     "PNG:mono.png", [](const std::string& b, const std::string&) { return PngIs(b, 1, 0, 0); },
     QColor(0, 0, 0), QColor(255, 255, 255), 2},
    {"png_grey", Halves("#404040", "#c0c0c0", {"-define", "png:color-type=0"}), "PNG:grey.png",
     [](const std::string& b, const std::string&) { return PngIs(b, 8, 0, 0); }, kDark, kLight, 2},
    {"png_grey_16bit", Halves("#404040", "#c0c0c0", {"-colorspace", "Gray", "-depth", "16", "-define", "png:color-type=0", "-define", "png:bit-depth=16"}),
     "PNG:grey16.png", [](const std::string& b, const std::string&) { return PngIs(b, 16, 0, 0); },
     kDark, kLight, 2},
    {"png_grey_alpha", Halves("#404040", "none", {"-define", "png:color-type=4"}), "PNG:ga.png",
     [](const std::string& b, const std::string&) { return PngIs(b, 8, 4, 0); }, kDark, kClear, 2},
    {"png_rgb_16bit", Halves("red", "blue", {"-depth", "16"}), "PNG48:rgb16.png",
     [](const std::string& b, const std::string&) { return PngIs(b, 16, 2, 0); }, kRed, kBlue, 2},
    {"png_rgba", Halves("red", "rgba(0,0,255,0.5)"), "PNG32:rgba.png",
     [](const std::string& b, const std::string&) { return PngIs(b, 8, 6, 0); }, kRed,
     QColor(0, 0, 255, 128), 2},
    {"png_rgba_16bit", Halves("red", "rgba(0,0,255,0.5)", {"-depth", "16"}), "PNG64:rgba16.png",
     [](const std::string& b, const std::string&) { return PngIs(b, 16, 6, 0); }, kRed,
     QColor(0, 0, 255, 128), 2},
    {"png_interlaced", Halves("red", "blue", {"-interlace", "PNG"}), "PNG24:il.png",
     [](const std::string& b, const std::string&) { return PngIs(b, 8, 2, 1); }, kRed, kBlue, 2},
    {"png_interlaced_palette", Halves("red", "blue", {"-interlace", "PNG"}), "PNG:ilp.png",
     [](const std::string& b, const std::string&) { return b.size() > 28 && b[25] == 3 && b[28] == 1; },
     kRed, kBlue, 2},
    {"jpeg_baseline", Halves("red", "blue"), "JPEG:base.jpg",
     [](const std::string& b, const std::string&) { return JpegComponents(b, '\xc0') == 3; }, kRed, kBlue, 40},
    {"jpeg_progressive", Halves("red", "blue", {"-interlace", "JPEG"}), "JPEG:prog.jpg",
     [](const std::string& b, const std::string&) { return JpegComponents(b, '\xc2') == 3; }, kRed, kBlue, 40},
    {"jpeg_grey", Halves("#404040", "#c0c0c0", {"-colorspace", "Gray"}), "JPEG:grey.jpg",
     [](const std::string& b, const std::string&) { return JpegComponents(b, '\xc0') == 1; }, kDark, kLight, 12},
    {"jpeg_cmyk", Halves("red", "blue", {"-colorspace", "CMYK"}), "JPEG:cmyk.jpg",
     [](const std::string& b, const std::string&) { return JpegComponents(b, '\xc0') == 4; }, kRed, kBlue, 40},
    {"gif", Halves("red", "blue"), "GIF:plain.gif",
     [](const std::string& b, const std::string&) { return (GifFirstFrameFlags(b) & 0x40) == 0; }, kRed, kBlue, 2},
    {"gif_interlaced", Halves("red", "blue", {"-interlace", "GIF"}), "GIF:il.gif",
     [](const std::string& b, const std::string&) { return GifFirstFrameFlags(b) > 0 && (GifFirstFrameFlags(b) & 0x40) != 0; },
     kRed, kBlue, 2},
    {"gif_transparent", Halves("red", "none"), "GIF:clear.gif",
     [](const std::string& b, const std::string&) { return b.find("\x21\xf9") != std::string::npos; }, kRed, kClear, 2},
    {"gif_animated_first_frame", Halves("red", "blue", {"(", "-size", "64x32", "xc:lime", ")", "-delay", "10"}),
     "GIF:anim.gif", [](const std::string&, const std::string& path) { return GifFrames(path) == 2; }, kRed, kBlue, 2},
    {"bmp_1bit", Halves("red", "blue", {"-colors", "2"}), "BMP3:b1.bmp",
     [](const std::string& b, const std::string&) { return BmpIs(b, 1, 0); }, kRed, kBlue, 2},
    {"bmp_4bit", Halves("red", "blue", {"-fill", "lime", "-draw", "point 31,0", "-type", "Palette"}), "BMP3:b4.bmp",
     [](const std::string& b, const std::string&) { return BmpIs(b, 4, 0); }, kRed, kBlue, 2},
    {"bmp_rle8", Halves("red", "blue", {"-type", "Palette", "-compress", "RLE"}), "BMP3:rle.bmp",
     [](const std::string& b, const std::string&) { return BmpIs(b, 8, 1); }, kRed, kBlue, 2},
    {"bmp_rgb565", Halves("red", "blue", {"-type", "TrueColor", "-define", "bmp:subtype=RGB565"}), "BMP:b16.bmp",
     [](const std::string& b, const std::string&) { return BmpIs(b, 16, 3); }, kRed, kBlue, 2},
    {"bmp_24bit", Halves("red", "blue", {"-type", "TrueColor"}), "BMP3:b24.bmp",
     [](const std::string& b, const std::string&) { return BmpIs(b, 24, 0); }, kRed, kBlue, 2},
    {"bmp_32bit_alpha", Halves("red", "none"), "BMP:b32.bmp",
     [](const std::string& b, const std::string&) { return BmpIs(b, 32, 3); }, kRed, kClear, 2},
};

class PixelFormatTest : public ::testing::TestWithParam<FormatCase> {};

// A 64 x 32 picture shrinks to 32 x 16, so each half is 16 columns wide; samples at x 1, 8, 13 and
// their mirrors 30, 23, 18 keep away from the seam at 15 and 16, where shrinking blends the
// colours.
TEST_P(PixelFormatTest, ShrinksInItsOwnColours) {
    if (!imaging::test::OnPath("convert")) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    const FormatCase& c = GetParam();
    TempDir dir;
    // "PNG:p2.png" splits into the output name p2.png and the prefix PNG:, which is put back in
    // front of the full path so convert writes that exact format.
    const std::string file = c.file.substr(c.file.find(':') + 1);
    const std::string source = dir.File(file);
    std::vector<std::string> command{"convert"};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    command.push_back(c.file.substr(0, c.file.find(':') + 1) + source);
    // The command's output is not checked; a failed convert shows up as the format check below
    // failing.
    imaging::test::RunAndRead(command);
    const std::string bytes = imaging::test::ReadBytes(source);
    ASSERT_TRUE(c.isWanted(bytes, source)) << "convert did not write the format under test";

    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    // Measuring is checked first, so a wrong size is reported as such rather than as wrong
    // colours.
    ASSERT_EQ(library.Measure(source), (platform::ImageSize{64, 32}));
    const auto converted = library.ConvertToBmp(source, 32, 16, target);
    ASSERT_TRUE(converted) << converted.GetError().message;
    const std::string bmp = imaging::test::ReadBytes(target);
    for (const int y : {1, 8, 14}) {
        for (const int x : {1, 8, 13}) {
            const QColor left = BmpPixel(bmp, x, y);
            EXPECT_TRUE(NearWithAlpha(left, c.left, c.tolerance))
                << "left at " << x << "," << y << ": " << left.name(QColor::HexArgb).toStdString();
            const QColor right = BmpPixel(bmp, 31 - x, y);
            EXPECT_TRUE(NearWithAlpha(right, c.right, c.tolerance))
                << "right at " << 31 - x << "," << y << ": " << right.name(QColor::HexArgb).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelFormatTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fault users met: a one-colour picture as ImageMagick writes it (a 1-bit palette) came
// out black or grey once shrunk.
TEST(PixelFormat, OneColourPngOfOneBitShrinksRed) {
    if (!imaging::test::OnPath("convert")) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    TempDir dir;
    const std::string source = dir.File("red.png");
    // A single colour leads convert to write a 1-bit palette, which the next line checks before
    // anything else.
    imaging::test::RunAndRead({"convert", "-size", "3000x500", "xc:red", source});
    ASSERT_TRUE(PngIs(imaging::test::ReadBytes(source), 1, 3, 0));
    const std::string target = dir.File("conv.bmp");
    streamimage::StreamingImageLibrary library;
    // 3000 x 500 to 1620 x 270 keeps the 6:1 shape; samples take both corners, the centre and a
    // point near the top edge.
    ASSERT_TRUE(library.ConvertToBmp(source, 1620, 270, target));
    const std::string bmp = imaging::test::ReadBytes(target);
    for (const auto& [x, y] : {std::pair{0, 0}, {809, 134}, {1619, 269}, {1000, 3}}) {
        EXPECT_EQ(BmpPixel(bmp, x, y), QColor(255, 0, 0)) << x << "," << y;
    }
}

}  // namespace
