// The part of a picture the root painter shows, decoded at the picture's own size: the same
// pixels as Qt reads from the file, cropped, and laid over black, for every way a decoder
// hands its rows over (in place, in pieces, interlaced, rows left clear).
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>
#include <string>

#include "TestImages.h"
#include "platform/streamimage/VisiblePart.h"

namespace {

using imaging::test::TempDir;
using streamimage::PartOfPicture;

constexpr int kWidth = 300;
constexpr int kHeight = 200;

// Something different in every pixel, a quarter of it translucent.
QImage Busy(bool withAlpha) {
    QImage image(kWidth, kHeight, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int alpha = withAlpha && (x / 30 + y / 30) % 4 == 0 ? 90 : 255;
            image.setPixel(x, y, qRgba((x * 7 + y) & 0xff, (y * 5) & 0xff, (x ^ y) & 0xff, alpha));
        }
    }
    return image;
}

// The largest difference of any channel between the decoded part and Qt's reading of the file.
int LargestDifference(const std::string& path, const PartOfPicture& part,
                      const streamimage::DecodedPart& decoded) {
    const QImage expected = QImage(QString::fromStdString(path))
                                .copy(part.x, part.y, part.width, part.height)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = expected.isNull() ? 256 : 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const std::uint8_t* got = decoded.pixels.get() + (size_t(y) * part.width + x) * 4;
            const QRgb want = expected.pixel(x, y);
            largest = std::max({largest, std::abs(got[0] - qBlue(want)),
                                std::abs(got[1] - qGreen(want)), std::abs(got[2] - qRed(want)),
                                255 - got[3]});
        }
    }
    return largest;
}

TEST(VisiblePartTest, ThePartIsThePictureOverBlackAsQtReadsIt) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string file;
        // Lossy formats may round a little differently; none: Qt reads the file otherwise.
        std::optional<int> tolerance;
        bool topToBottom;  // rows come in order, so they are handed on before the end
    };
    const std::string png = dir.File("busy.png");
    imaging::test::SaveImage(Busy(true), png, "PNG");
    const std::string jpeg = dir.File("busy.jpg");
    imaging::test::SaveImage(Busy(false), jpeg, "JPG");
    const std::string bmp = dir.File("busy.bmp");
    imaging::test::SaveImage(Busy(false), bmp, "BMP");
    const std::string topDown = dir.File("topdown.bmp");
    imaging::test::WriteBytes(topDown, imaging::test::TopDownBmp(Busy(false)));
    const std::string gif = dir.File("solid.gif");
    imaging::test::WriteBytes(gif, imaging::test::SolidGif(kWidth, kHeight, QColor(10, 200, 30)));
    std::vector<Case> cases = {{"png", png, 1, true}, {"jpeg", jpeg, 2, true}, {"bmp", bmp, 0, false},
                               {"top-down bmp", topDown, 0, true}, {"gif", gif, 0, false}};
    if (imaging::test::OnPath("convert")) {
        const std::string interlaced = dir.File("interlaced.png");
        imaging::test::RunAndRead({"convert", png, "-interlace", "PNG", "PNG32:" + interlaced});
        cases.push_back({"interlaced png", interlaced, 1, false});
        // The rows above and below the frame come first, the frame's own after them. Qt lays
        // the frame on the file's background colour; those rows are transparent here.
        const std::string lowFrame = dir.File("lowframe.gif");
        imaging::test::RunAndRead({"convert", "-size", "300x50", "xc:#0a64c8", "-repage",
                                   "300x200+0+120", lowFrame});
        cases.push_back({"gif frame low down", lowFrame, std::nullopt, false});
    }
    const PartOfPicture parts[] = {
        {0, 0, kWidth, kHeight},  // whole rows, decoded in place
        {37, 21, 150, 100},       // the middle
        {250, 150, 100, 100},     // reaching past the corner: clipped
    };
    for (const Case& c : cases) {
        for (const PartOfPicture& part : parts) {
            SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(part.x) + "," +
                         std::to_string(part.y));
            platform::ImageSize seen;
            const PartOfPicture clipped{part.x, part.y, std::min(part.width, kWidth - part.x),
                                        std::min(part.height, kHeight - part.y)};
            base::Result<streamimage::DecodedPart> decoded = streamimage::DecodeVisiblePart(
                c.file, [&](platform::ImageSize size) {
                    seen = size;
                    return part;
                });
            ASSERT_TRUE(decoded) << decoded.GetError().message;
            EXPECT_EQ(seen, (platform::ImageSize{kWidth, kHeight}));
            EXPECT_EQ(decoded.Value().size, seen);
            if (c.tolerance) {
                EXPECT_LE(LargestDifference(c.file, clipped, decoded.Value()), *c.tolerance);
            }

            // Handed on as they decode, the rows are the same, each once, whatever the order
            // the file holds them in.
            const size_t rowBytes = size_t(clipped.width) * 4;
            std::vector<std::uint8_t> painted(rowBytes * clipped.height, 0x55);
            std::vector<int> timesSeen(size_t(clipped.height), 0);
            int bands = 0;
            const auto paint = [&](const std::uint8_t* rows, int first, int count) {
                ASSERT_GE(first, 0);
                ASSERT_LE(first + count, clipped.height);
                std::copy_n(rows, size_t(count) * rowBytes, painted.begin() + std::ptrdiff_t(first * rowBytes));
                for (int row = first; row < first + count; ++row) ++timesSeen[size_t(row)];
                ++bands;
            };
            base::Result<streamimage::DecodedPart> handedOn =
                streamimage::DecodeVisiblePart(c.file, [&](platform::ImageSize) { return part; }, paint);
            ASSERT_TRUE(handedOn) << handedOn.GetError().message;
            EXPECT_EQ(handedOn.Value().size, seen);
            EXPECT_FALSE(handedOn.Value().pixels) << "rows handed on are not kept";
            EXPECT_EQ(std::count(timesSeen.begin(), timesSeen.end(), 1), clipped.height);
            EXPECT_TRUE(std::equal(painted.begin(), painted.end(), decoded.Value().pixels.get()))
                << "the bands handed on show the part as decoded";
            if (c.topToBottom && clipped.height >= 100) {
                EXPECT_GT(bands, 1) << "rows are handed on while the rest decodes";
            }
        }
    }
}

TEST(VisiblePartTest, AFileThatIsNoPictureGivesNothingToShowAndAMissingOneAnError) {
    TempDir dir;
    const std::string page = dir.File("wall.html");
    imaging::test::WriteBytes(page, "<html><body>page</body></html>\r\n");
    const auto whole = [](platform::ImageSize size) {
        return PartOfPicture{0, 0, size.width, size.height};
    };
    base::Result<streamimage::DecodedPart> decoded = streamimage::DecodeVisiblePart(page, whole);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.Value().size, (platform::ImageSize{}));
    EXPECT_FALSE(decoded.Value().pixels);
    EXPECT_FALSE(streamimage::DecodeVisiblePart(dir.File("missing.png"), whole));
}

}  // namespace
