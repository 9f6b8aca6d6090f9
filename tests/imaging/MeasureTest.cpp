// Measuring reads an image file's header only: real pictures give their size, anything a
// reader cannot make sense of gives 0 x 0, and a header's claim costs no memory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "TestImages.h"
#include "platform/streamimage/StreamingImageLibrary.h"

namespace {

using imaging::test::TempDir;
using platform::ImageSize;

// Each case pairs a way of making a file with the size Measure must report for it, and 0 x 0
// stands for a file that is refused.
struct MeasureCase {
    const char* name;
    ImageSize expected;
    std::string (*make)(const TempDir& dir);  // writes the file, gives its path
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MeasureCase& c, std::ostream* out) {
    *out << c.name;
}

// Encodes through Qt's saver in the given format whatever the name's extension says, so
// png_named_jpg puts PNG bytes under a .jpg name and the reader must go by content.
std::string Saved(const TempDir& dir, const char* name, int width, int height,
                  const char* format) {
    const std::string path = dir.File(name);
    imaging::test::SaveImage(imaging::test::SplitImage(width, height, Qt::red, Qt::blue), path,
                             format);
    return path;
}

// Writes the bytes as given, for files no encoder would produce: empty, text, or cut short.
std::string Written(const TempDir& dir, const char* name, const std::string& bytes) {
    const std::string path = dir.File(name);
    imaging::test::WriteBytes(path, bytes);
    return path;
}

const MeasureCase kCases[] = {
    {"png", {320, 200}, [](const TempDir& d) { return Saved(d, "a.png", 320, 200, "PNG"); }},
    {"jpg", {321, 123}, [](const TempDir& d) { return Saved(d, "a.jpg", 321, 123, "JPG"); }},
    {"jpeg_upper_case_name", {64, 48},
     [](const TempDir& d) { return Saved(d, "A.JPEG", 64, 48, "JPG"); }},
    {"bmp", {17, 9}, [](const TempDir& d) { return Saved(d, "a.bmp", 17, 9, "BMP"); }},
    {"gif", {40, 30},
     [](const TempDir& d) { return Written(d, "a.gif", imaging::test::SolidGif(40, 30, Qt::red)); }},
    {"bmp_top_down", {30, 20},
     [](const TempDir& d) {
         // Built by hand because the saver writes BMPs bottom-up; a top-down BMP stores a negative
         // height that must still measure as 20.
         return Written(d, "down.bmp",
                        imaging::test::TopDownBmp(
                            imaging::test::StackedImage(30, 20, Qt::red, Qt::blue)));
     }},
    {"png_named_jpg", {50, 40}, [](const TempDir& d) { return Saved(d, "png.jpg", 50, 40, "PNG"); }},
    {"zero_bytes", {0, 0}, [](const TempDir& d) { return Written(d, "empty.jpg", ""); }},
    {"text_named_jpg", {0, 0},
     [](const TempDir& d) {
         // Text that starts like a page but is named .jpg must be refused, not measured.
         return Written(d, "page.jpg", "<html><body>not a picture</body></html>\r\n");
     }},
    {"page_named_html", {0, 0},
     [](const TempDir& d) { return Written(d, "wall.html", "<html><body>x</body></html>"); }},
    {"jpeg_cut_inside_its_header", {0, 0},
     [](const TempDir& d) {
         // The first 100 bytes of a 300 x 200 JPEG.
         const std::string whole = Saved(d, "whole.jpg", 300, 200, "JPG");
         return Written(d, "cut.jpg", imaging::test::ReadBytes(whole).substr(0, 100));
     }},
    {"png_cut_inside_its_header", {0, 0},
     [](const TempDir& d) {
         // Twenty bytes keep the 8-byte signature, the IHDR length and type, and its width, but
         // stop before its height, so no size can be read.
         const std::string whole = Saved(d, "whole.png", 300, 200, "PNG");
         return Written(d, "cut.png", imaging::test::ReadBytes(whole).substr(0, 20));
     }},
    {"png_with_broken_header_chunk", {0, 0},
     [](const TempDir& d) {
         // The width and height fields still read 300 x 200, so a 0 x 0 result shows the reader
         // checks the chunk's CRC rather than taking the fields as they stand.
         std::string bytes = imaging::test::ReadBytes(Saved(d, "whole.png", 300, 200, "PNG"));
         bytes[29] = static_cast<char>(bytes[29] ^ 0x5a);  // the IHDR chunk's CRC
         return Written(d, "broken.png", bytes);
     }},
    {"missing_file", {0, 0}, [](const TempDir& d) { return d.File("nothing-here.png"); }},
    {"folder_named_png", {0, 0},
     [](const TempDir& d) {
         // A directory whose name looks like an image; Measure must report 0 x 0 rather than fail
         // on reading it.
         const std::string path = d.File("folder.png");
         std::filesystem::create_directory(path);
         return path;
     }},
    {"one_by_100000_png", {1, 100000},
     [](const TempDir& d) { return Saved(d, "tall.png", 1, 100000, "PNG"); }},
    {"png_claiming_60000_square", {60000, 60000},
     [](const TempDir& d) {
         // Header only, with no pixel data behind it; since measuring reads just the header, the
         // claim itself is the expected size.
         return Written(d, "huge.png", imaging::test::PngClaimingSize(60000, 60000));
     }},
};

class MeasureTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTest, GivesTheHeaderSizeOrNothing) {
    TempDir dir;
    const std::string path = GetParam().make(dir);
    streamimage::StreamingImageLibrary library;
    EXPECT_EQ(library.Measure(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, MeasureTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ru_maxrss is the process's peak resident size in kilobytes on Linux and never goes down, so a
// difference shows only growth past the earlier high-water mark.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(MeasureHugeClaim, IsQuickAndAllocatesNothing) {
    TempDir dir;
    const std::string path = dir.File("huge.png");
    imaging::test::WriteBytes(path, imaging::test::PngClaimingSize(60000, 60000));
    streamimage::StreamingImageLibrary library;
    (void)library.Measure(path);  // loads the readers once, outside the measurement
    // The readers were loaded by the call above, so growth measured from here is due to the claim
    // alone.
    const long peakBefore = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    const ImageSize size = library.Measure(path);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(size, (ImageSize{60000, 60000}));
    // A quick return shows no attempt to decode the claimed pixels.
    EXPECT_LT(elapsed, std::chrono::milliseconds(200));
    // Decoding would need 10 GB; a few megabytes of slack cover the reader itself.
    EXPECT_LT(PeakKilobytes() - peakBefore, 16 * 1024);
}

TEST(MeasureFifo, DoesNotWaitForAWriter) {
    TempDir dir;
    const std::string path = dir.File("pipe.jpg");
    // Opening a FIFO for reading blocks until a writer opens it, and nothing here ever does, so a
    // plain open inside Measure would hang this test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    streamimage::StreamingImageLibrary library;
    EXPECT_EQ(library.Measure(path), (ImageSize{0, 0}));
}

TEST(MeasureName, OpensNamesThatAreNotUtf8) {
    TempDir dir;
    // Bytes 0xff 0xfe are not valid UTF-8; the picture is saved under a plain name and renamed so
    // that only Measure has to open the raw bytes.
    const std::string path = dir.File("bad-\xff\xfe-name.png");
    imaging::test::SaveImage(imaging::test::SplitImage(8, 6, Qt::red, Qt::blue), dir.File("x.png"),
                             "PNG");
    std::filesystem::rename(dir.File("x.png"), path);
    streamimage::StreamingImageLibrary library;
    EXPECT_EQ(library.Measure(path), (ImageSize{8, 6}));
}

}  // namespace
