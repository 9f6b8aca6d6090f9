// Image benchmarks: shrinking a camera-sized JPEG and a 3000 x 2000 PNG into conv.bmp,
// converting 30000 x 30000 pictures of every format in bounded memory, and measuring many
// files, each against established tools on the same files in the same run. Every conversion
// runs in a fresh process of its own, so its peak memory is its own. Times are given as the
// best, the median and the worst of the runs.
//
//   bench_images                 runs everything and prints the results
//   bench_images --keep DIR      the same, with the generated files in DIR, kept afterwards
#include <stdlib.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "ChildProcess.h"
#include "platform/streamimage/StreamingImageLibrary.h"

namespace {

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;
// The target keeps the photo's 3:2 shape: 6000 x 4000 scaled by 0.27 on both sides is 1620 x 1080.
constexpr int kScreenWidth = 1620;
constexpr int kScreenHeight = 1080;
constexpr int kPhotoQuality = 90;
constexpr int kConversionRuns = 15;
// ImageMagick and identify run this many times, while our conversion and djpeg run kConversionRuns
// times.
constexpr int kToolRuns = 3;
constexpr int kPngWidth = 3000;
constexpr int kPngHeight = 2000;
// At 4 bytes a pixel, 30000 x 30000 is the 3.6 GB the printed heading names, against a peak aim of
// 100 MB.
constexpr int kHugeSide = 30000;
constexpr int kMeasureFiles = 1000;
constexpr int kMeasurePasses = 5;

// ru_maxrss comes in kilobytes, so 102400 KB is 100 MB.
double Megabytes(long kilobytes) {
    return double(kilobytes) / 1024.0;
}

// The children are this same program started again in a child mode, so its own path is read from
// the /proc link.
std::string SelfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// A small fast generator, so the pictures are the same on every run.
class Noise {
public:
    // This is a 64-bit xorshift step with a fixed seed, so every run of the benchmark draws the
    // same sequence. The result lies in 0 .. range - 1, so Next(25) - 12 adds noise from -12 to
    // 12.
    int Next(int range) {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return int(m_state % std::uint64_t(range));
    }

private:
    std::uint64_t m_state = 0x9e3779b97f4a7c15ull;
};

// Smooth colour fields with detail at several scales and sensor-like noise: it compresses
// and decodes like a photograph, unlike a flat test card.
QImage PhotoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // Each channel's offset is split into a column part and a row part. For the 6000 x 4000 photo
    // that means 3 x (6000 + 4000) = 30000 sets of sines, rather than a set for each of its 24
    // million pixels.
    std::vector<float> across(size_t(width) * 3);
    std::vector<float> down(size_t(height) * 3);
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 3; ++c) {
            // Divisors from several hundred down to under two give variation from broad gradients
            // to nearly single pixels. The per-channel offsets keep the three colours from moving
            // together.
            across[size_t(x) * 3 + c] = float(60 * std::sin(x / (700.0 + 150 * c)) +
                                              18 * std::sin(x / (37.0 + 11 * c)) +
                                              10 * std::sin(x / (5.3 + c)) +
                                              8 * std::sin(x / (1.7 + 0.2 * c)));
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int c = 0; c < 3; ++c) {
            down[size_t(y) * 3 + c] = float(50 * std::cos(y / (500.0 + 120 * c)) +
                                            15 * std::sin(y / (29.0 + 7 * c)) +
                                            9 * std::cos(y / (4.1 + c)) +
                                            8 * std::cos(y / (1.9 + 0.3 * c)));
        }
    }
    Noise noise;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int channel[3];
            for (int c = 0; c < 3; ++c) {
                // The clamp is needed because the column part reaches ±96 and the row part ±82, so
                // mid-grey 128 plus both and the noise can leave 0 .. 255.
                const float value = 128 + across[size_t(x) * 3 + c] + down[size_t(y) * 3 + c] +
                                    float(noise.Next(25) - 12);
                channel[c] = std::clamp(int(value), 0, 255);
            }
            line[x] = qRgb(channel[0], channel[1], channel[2]);
        }
    }
    return image;
}

double CpuSeconds() {
    timespec now{};
    // This counts the processor time of the whole process, so work on any of its threads is
    // included.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Child mode: one conversion in a fresh process or, with `times` 2, the same again as the
// running program makes it at its next change (its pixel memory kept, its libraries loaded);
// prints the seconds each took inside the call, as wall time and as processor time.
int Convert(const char* source, int width, int height, const char* target, int times) {
    streamimage::StreamingImageLibrary library;
    // Both calls share one library object, so the second is the kept-memory case. Each call prints
    // "wall cpu ", and the line ends after the last; Timed::Add and RunOurs parse these pairs.
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        const auto status = library.ConvertToBmp(source, width, height, target);
        const double cpu = CpuSeconds() - cpuStart;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Exiting 1 here makes RunChild mark the run failed.
        if (!status) {
            std::fprintf(stderr, "%s\n", status.GetError().message.c_str());
            return 1;
        }
        std::printf("%.6f %.6f ", seconds, cpu);
    }
    std::printf("\n");
    return 0;
}

// Child mode: the library loaded and its readers used once, nothing decoded; the baseline
// the conversion's peak is compared with.
int IdleOnce(const char* source) {
    streamimage::StreamingImageLibrary library;
    // The exit status is 0 only when Measure returns a positive width.
    return library.Measure(source).width > 0 ? 0 : 1;
}

// Several runs of one contender: their times and the largest peak.
struct Timed {
    bool ok = false;
    std::vector<double> seconds;       // whole process
    std::vector<double> cpuSeconds;
    std::vector<double> innerSeconds;  // for our own child, the time inside the call
    std::vector<double> innerCpuSeconds;
    std::vector<double> againSeconds;  // the same call again in the same process
    std::vector<double> againCpuSeconds;
    long peakKilobytes = 0;

    // ok follows the latest run only, while the peak is the largest over all runs. The first two
    // numbers of a child's output become the in-call times. Tool runs, whose output is discarded,
    // leave those lists untouched.
    void Add(const bench::ChildRun& run) {
        ok = run.ok;
        seconds.push_back(run.seconds);
        cpuSeconds.push_back(run.cpuSeconds);
        if (!run.output.empty()) {
            double wall = 0, cpu = 0;
            if (std::sscanf(run.output.c_str(), "%lf %lf", &wall, &cpu) == 2) {
                innerSeconds.push_back(wall);
                innerCpuSeconds.push_back(cpu);
            }
        }
        peakKilobytes = std::max(peakKilobytes, run.peakKilobytes);
    }
};

double Best(std::vector<double> values) {
    return *std::min_element(values.begin(), values.end());
}

// It takes a copy so the caller's order is kept. For an even count it picks the upper of the two
// middle values, for example index 2 of 4.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(std::vector<double> values) {
    return *std::max_element(values.begin(), values.end());
}

// "best / median / worst ms"
std::string Spread(const std::vector<double>& values) {
    char text[96];
    std::snprintf(text, sizeof text, "%.1f / %.1f / %.1f ms", Best(values) * 1e3,
                  Median(values) * 1e3, Worst(values) * 1e3);
    return text;
}

// One conversion in a fresh process, timed in the call and as a process, and one that
// converts twice, for the second call's time.
void RunOurs(const std::string& source, const std::string& target, Timed& ours) {
    // The once run feeds the process times, the in-call times, ok and the peak. The twice run
    // contributes only its second pair of numbers, the in-call time of a repeated conversion, and
    // leaves ok and the peak alone.
    const std::string self = SelfPath();
    const std::vector<std::string> arguments{source, std::to_string(kScreenWidth),
                                             std::to_string(kScreenHeight), target};
    std::vector<std::string> once{self, "--convert"};
    once.insert(once.end(), arguments.begin(), arguments.end());
    std::vector<std::string> twice{self, "--convert-twice"};
    twice.insert(twice.end(), arguments.begin(), arguments.end());
    ours.Add(bench::RunChild(once, bench::Output::Capture));
    const bench::ChildRun again = bench::RunChild(twice, bench::Output::Capture);
    double first = 0, firstCpu = 0, wall = 0, cpu = 0;
    if (again.ok && std::sscanf(again.output.c_str(), "%lf %lf %lf %lf", &first, &firstCpu, &wall,
                                &cpu) == 4) {
        ours.againSeconds.push_back(wall);
        ours.againCpuSeconds.push_back(cpu);
    }
}

struct Tool {
    const char* label;
    std::string program;
    std::vector<std::string> arguments;
    // This is the number of rounds, out of kConversionRuns, that the tool takes part in.
    int runs;
    Timed timed;
};

void BenchConversion(const std::string& folder) {
    const std::string photo = folder + "/photo.jpg";
    {
        const QImage image = PhotoLike(kPhotoWidth, kPhotoHeight);
        if (!image.save(QString::fromStdString(photo), "JPG", kPhotoQuality)) {
            std::printf("cannot write %s\n", photo.c_str());
            return;
        }
    }
    std::printf("Shrinking a %d x %d JPEG (quality %d, %.1f MB) to a %d x %d BMP, %d runs\n",
                kPhotoWidth, kPhotoHeight, kPhotoQuality,
                double(std::filesystem::file_size(photo)) / (1024.0 * 1024.0), kScreenWidth,
                kScreenHeight, kConversionRuns);

    const std::string self = SelfPath();
    const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight);
    std::vector<Tool> tools{
        {"ImageMagick convert", bench::FindProgram("convert"),
         {photo, "-resize", size + "!", folder + "/magick.bmp"}, kToolRuns, {}},
        {"djpeg -scale 3/8", bench::FindProgram("djpeg"), {"-scale", "3/8", photo},
         kConversionRuns, {}},
    };
    Timed ours;
    // Runs alternate between the contenders, so a busy moment of the machine hits all alike.
    for (int round = 0; round < kConversionRuns; ++round) {
        RunOurs(photo, folder + "/conv.bmp", ours);
        if (!ours.ok) {
            std::printf("  Tavolin conversion failed\n");
            return;
        }
        for (Tool& tool : tools) {
            // A tool is skipped when it is missing, when it is past its round count, or after a
            // failure, because ok then stays false from its last run.
            if (tool.program.empty() || round >= tool.runs || (round > 0 && !tool.timed.ok)) {
                continue;
            }
            std::vector<std::string> arguments{tool.program};
            arguments.insert(arguments.end(), tool.arguments.begin(), tool.arguments.end());
            tool.timed.Add(bench::RunChild(arguments, bench::Output::Discard));
        }
    }
    // The idle process runs once after the rounds, to give the baseline peak printed beside ours.
    const bench::ChildRun idle = bench::RunChild({self, "--idle", photo}, bench::Output::Discard);
    std::printf("  (best / median / worst of the runs)\n");
    std::printf("  Tavolin ConvertToBmp  in the call %s, as a whole process %s; peak %.1f MB "
                "(the idle process alone: %.1f MB)\n",
                Spread(ours.innerSeconds).c_str(), Spread(ours.seconds).c_str(),
                Megabytes(ours.peakKilobytes), Megabytes(idle.peakKilobytes));

    const Tool& magick = tools[0];
    if (magick.program.empty()) {
        std::printf("  ImageMagick convert: not installed, skipped (apt-get install imagemagick)\n");
    } else if (!magick.timed.ok) {
        std::printf("  ImageMagick convert (%s) failed, skipped\n", magick.program.c_str());
    } else {
        std::printf("  %-20s %s; peak %.1f MB\n", magick.label, Spread(magick.timed.seconds).c_str(),
                    Megabytes(magick.timed.peakKilobytes));
        // ImageMagick's whole process is compared with our time in the call and with our whole
        // process, so a ratio above 1 means ours is faster.
        std::printf("  -> Tavolin is %.1fx faster by medians (%.1fx process against process)\n",
                    Median(magick.timed.seconds) / Median(ours.innerSeconds),
                    Median(magick.timed.seconds) / Median(ours.seconds));
    }
    const Tool& djpeg = tools[1];
    if (djpeg.program.empty()) {
        std::printf("  djpeg: not installed, skipped (apt-get install libjpeg-turbo-progs)\n");
    } else if (!djpeg.timed.ok) {
        std::printf("  djpeg (%s) failed, skipped\n", djpeg.program.c_str());
    } else {
        // Here ours is the numerator, so below 1 means ours is faster. The aim allows up to 1.3
        // times djpeg: for example, 39 ms against 30 ms still meets it.
        const double ratio = Median(ours.innerSeconds) / Median(djpeg.timed.seconds);
        std::printf("  %-20s %s; peak %.1f MB\n", djpeg.label, Spread(djpeg.timed.seconds).c_str(),
                    Megabytes(djpeg.timed.peakKilobytes));
        std::printf("  -> Tavolin in the call takes %.2fx djpeg by medians (best against best "
                    "%.2fx, worst against worst %.2fx; process against process %.2fx); "
                    "aim <= 1.3x: %s\n",
                    ratio, Best(ours.innerSeconds) / Best(djpeg.timed.seconds),
                    Worst(ours.innerSeconds) / Worst(djpeg.timed.seconds),
                    Median(ours.seconds) / Median(djpeg.timed.seconds),
                    ratio <= 1.3 ? "met" : "NOT met");
        // djpeg's figure covers its whole process, start-up included, while ours counts only the
        // call.
        const double cpuRatio = Median(ours.innerCpuSeconds) / Median(djpeg.timed.cpuSeconds);
        std::printf("  -> in processor time (user + system; what a busy machine disturbs least): "
                    "Tavolin in the call %s, djpeg's whole process %s: %.2fx by medians "
                    "(best against best %.2fx); aim <= 1.3x: %s\n",
                    Spread(ours.innerCpuSeconds).c_str(), Spread(djpeg.timed.cpuSeconds).c_str(),
                    cpuRatio, Best(ours.innerCpuSeconds) / Best(djpeg.timed.cpuSeconds),
                    cpuRatio <= 1.3 ? "met" : "NOT met");
        // againSeconds holds one value per round, taken from the second call in each
        // --convert-twice child.
        std::printf("  -> the next change in the same process (pixel memory kept): in the call %s "
                    "(processor %s): %.2fx djpeg by medians (processor %.2fx)\n",
                    Spread(ours.againSeconds).c_str(), Spread(ours.againCpuSeconds).c_str(),
                    Median(ours.againSeconds) / Median(djpeg.timed.seconds),
                    Median(ours.againCpuSeconds) / Median(djpeg.timed.cpuSeconds));
    }
}

// A near-screen-sized PNG, as cameras' and screenshots' PNGs come, against ImageMagick.
void BenchPng(const std::string& folder) {
    const std::string picture = folder + "/picture.png";
    // The temporary image is freed when the statement ends, leaving only the file.
    if (!PhotoLike(kPngWidth, kPngHeight).save(QString::fromStdString(picture), "PNG")) {
        std::printf("cannot write %s\n", picture.c_str());
        return;
    }
    std::printf("Shrinking a %d x %d PNG (%.1f MB) to a %d x %d BMP, %d runs\n", kPngWidth,
                kPngHeight, double(std::filesystem::file_size(picture)) / (1024.0 * 1024.0),
                kScreenWidth, kScreenHeight, kConversionRuns);
    const std::string self = SelfPath();
    const std::string magick = bench::FindProgram("convert");
    Timed ours;
    Timed theirs;
    for (int round = 0; round < kConversionRuns; ++round) {
        RunOurs(picture, folder + "/conv.bmp", ours);
        if (!ours.ok) {
            std::printf("  Tavolin conversion failed\n");
            return;
        }
        // Only the first kToolRuns rounds run ImageMagick. theirs.ok reflects its latest run and
        // decides whether its line is printed.
        if (!magick.empty() && round < kToolRuns) {
            theirs.Add(bench::RunChild({magick, picture, "-resize",
                                        std::to_string(kScreenWidth) + "x" +
                                            std::to_string(kScreenHeight) + "!",
                                        folder + "/magick.bmp"},
                                       bench::Output::Discard));
        }
    }
    std::printf("  Tavolin ConvertToBmp  in the call %s (processor %s), as a whole process %s; "
                "peak %.1f MB\n",
                Spread(ours.innerSeconds).c_str(), Spread(ours.innerCpuSeconds).c_str(),
                Spread(ours.seconds).c_str(), Megabytes(ours.peakKilobytes));
    std::printf("  the next change in the same process: %s (processor %s)\n",
                Spread(ours.againSeconds).c_str(), Spread(ours.againCpuSeconds).c_str());
    if (theirs.ok) {
        std::printf("  ImageMagick convert   %s; peak %.1f MB\n", Spread(theirs.seconds).c_str(),
                    Megabytes(theirs.peakKilobytes));
    }
}

// 30000 x 30000 pictures, the top-left quarter red and the rest blue.
void WriteHugePng(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    // A 1-bit palette keeps the file small, while the decoded picture still has 900 million
    // pixels.
    png_set_IHDR(png, info, kHugeSide, kHugeSide, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, palette, 2);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    // Each row is 3750 bytes, (30000 + 7) / 8, with the first pixel in the high bit. All ones is
    // palette entry 1, blue. Zeroing the first 30000 / 16 = 1875 bytes makes the left 15000 pixels
    // entry 0, red.
    std::vector<png_byte> top((kHugeSide + 7) / 8, 0xff);
    std::fill(top.begin(), top.begin() + kHugeSide / 16, png_byte(0));
    const std::vector<png_byte> bottom((kHugeSide + 7) / 8, 0xff);
    for (int y = 0; y < kHugeSide; ++y) {
        // The top half of the rows uses the red-left row; the rest are all blue.
        png_write_row(png, y < kHugeSide / 2 ? top.data() : bottom.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void WriteHugeJpeg(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kHugeSide;
    info.image_height = kHugeSide;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Rows hold R, G, B for each pixel. The top row is red on its left 15000 pixels and blue on
    // the right, and the bottom row is all blue.
    std::vector<JSAMPLE> top(size_t(kHugeSide) * 3, 0);
    std::vector<JSAMPLE> bottom(size_t(kHugeSide) * 3, 0);
    for (int x = 0; x < kHugeSide; ++x) {
        (x < kHugeSide / 2 ? top[size_t(x) * 3] : top[size_t(x) * 3 + 2]) = 255;
        bottom[size_t(x) * 3 + 2] = 255;
    }
    for (int y = 0; y < kHugeSide; ++y) {
        JSAMPROW row = y < kHugeSide / 2 ? top.data() : bottom.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void WriteHugeGif(const std::string& path) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    GifColorType colours[2] = {{255, 0, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    // The screen descriptor sets colour resolution 1 and background index 0. The image covers the
    // whole screen, is not interlaced, and uses the global map.
    EGifPutScreenDesc(gif, kHugeSide, kHugeSide, 1, 0, map);
    EGifPutImageDesc(gif, 0, 0, kHugeSide, kHugeSide, false, nullptr);
    // There is one palette index per pixel: 0, red, on the left half of the top rows, and 1, blue,
    // everywhere else.
    std::vector<GifPixelType> top(size_t(kHugeSide), 1);
    std::fill(top.begin(), top.begin() + kHugeSide / 2, GifPixelType(0));
    std::vector<GifPixelType> bottom(size_t(kHugeSide), 1);
    for (int y = 0; y < kHugeSide; ++y) {
        EGifPutLine(gif, y < kHugeSide / 2 ? top.data() : bottom.data(), kHugeSide);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
}

void Put32(std::string& out, std::uint32_t value) {
    // Appends the value little-endian, low byte first, which is how BMP header fields are stored.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char(value >> shift));
}

void WriteHugeBmp(const std::string& path) {
    // BMP rows are padded to a multiple of 4 bytes. (30000 + 31) / 32 = 938 words of 32 bits, so
    // each row is 3752 bytes for 3750 bytes of pixel bits.
    const std::uint32_t stride = (kHugeSide + 31) / 32 * 4;
    std::string header = "BM";
    // The file size is the 62-byte header (14 file bytes, 40 info bytes and the 8-byte two-colour
    // palette) plus 3752 x 30000 bytes of rows, 112560062 bytes in all.
    Put32(header, 62 + stride * kHugeSide);
    Put32(header, 0);
    // This is the offset of the pixels. It is followed by the info header's size, the width, and a
    // positive height, which makes the rows bottom-up.
    Put32(header, 62);
    Put32(header, 40);
    Put32(header, kHugeSide);
    Put32(header, kHugeSide);
    header += std::string("\x01\x00\x01\x00", 4);  // one plane, 1 bit per pixel
    // Compression, image size, both resolutions and both colour counts are all zero.
    for (int i = 0; i < 6; ++i) Put32(header, 0);
    header += std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8);  // red, blue (B, G, R, 0)
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(header.data(), 1, header.size(), file);
    std::vector<char> top(stride, char(0xff));
    // As in the PNG, clearing the first 1875 bytes puts palette entry 0, red, on the left 15000
    // pixels.
    std::fill(top.begin(), top.begin() + kHugeSide / 16, char(0));
    const std::vector<char> bottom(stride, char(0xff));
    for (int i = 0; i < kHugeSide; ++i) {  // stored bottom-up
        // Rows are written bottom-up, so the later half, from i = 15000 on, forms the top of the
        // picture and gets the red-left row.
        std::fwrite((i >= kHugeSide / 2 ? top : bottom).data(), 1, stride, file);
    }
    std::fclose(file);
}

void BenchHuge(const std::string& folder) {
    std::printf("Converting %d x %d pictures (3.6 GB as 32-bit pixels) to %d x %d, one run each\n",
                kHugeSide, kHugeSide, kScreenWidth, kScreenHeight);
    struct Huge {
        const char* label;
        const char* name;
        void (*write)(const std::string&);
    };
    // Each format is written, converted in a fresh child, and its file removed before the next, so
    // only one huge file is on disk at a time.
    const Huge huges[] = {{"PNG, 1-bit palette", "huge.png", WriteHugePng},
                          {"JPEG, baseline", "huge.jpg", WriteHugeJpeg},
                          {"GIF", "huge.gif", WriteHugeGif},
                          {"BMP, 1-bit palette", "huge.bmp", WriteHugeBmp}};
    const std::string self = SelfPath();
    for (const Huge& huge : huges) {
        const std::string path = folder + "/" + huge.name;
        huge.write(path);
        const bench::ChildRun run = bench::RunChild(
            {self, "--convert", path, std::to_string(kScreenWidth), std::to_string(kScreenHeight),
             folder + "/conv.bmp"},
            bench::Output::Capture);
        std::printf("  %-20s %7.1f MB file: %s, %.2f s (processor %.2f s), peak %.1f MB; "
                    "aim < 100 MB: %s\n",
                    huge.label, double(std::filesystem::file_size(path)) / (1024.0 * 1024.0),
                    run.ok ? "converted" : "FAILED", run.seconds, run.cpuSeconds,
                    Megabytes(run.peakKilobytes),
                    run.ok && Megabytes(run.peakKilobytes) < 100 ? "met" : "NOT met");
        std::filesystem::remove(path);
    }
}

void BenchMeasure(const std::string& folder) {
    std::vector<std::string> files;
    std::vector<platform::ImageSize> sizes;
    for (int i = 0; i < kMeasureFiles; ++i) {
        // Widths cycle through 200 .. 1099 and heights through 150 .. 849. File 3, for example, is
        // 311 x 309, and it is a JPEG because 3 is odd.
        const int width = 200 + (i * 37) % 900;
        const int height = 150 + (i * 53) % 700;
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(i % 256, (i * 7) % 256, (i * 13) % 256));
        const bool jpeg = i % 2 == 1;
        const std::string path = folder + "/m" + std::to_string(i) + (jpeg ? ".jpg" : ".png");
        if (!image.save(QString::fromStdString(path), jpeg ? "JPG" : "PNG", 90)) {
            std::printf("cannot write %s\n", path.c_str());
            return;
        }
        files.push_back(path);
        sizes.push_back({width, height});
    }
    streamimage::StreamingImageLibrary library;
    int wrong = 0;
    for (size_t i = 0; i < files.size(); ++i) {  // also loads the readers and warms the cache
        // A size that differs from the one written counts as wrong. This first pass is not timed.
        wrong += library.Measure(files[i]) == sizes[i] ? 0 : 1;
    }
    std::vector<double> passes;
    for (int pass = 0; pass < kMeasurePasses; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& file : files) {
            (void)library.Measure(file);
        }
        passes.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Each pass measures all 1000 files, so a 20 ms pass is 20 us per file, within the 50 us aim.
    const double perFile = Median(passes) / double(files.size());
    std::printf("Measuring %d files (half PNG, half JPEG, cached), %d passes\n", kMeasureFiles,
                kMeasurePasses);
    std::printf("  Tavolin Measure          %.1f / %.1f / %.1f us per file, best / median / worst "
                "(%d wrong); aim < 50 us: %s\n",
                Best(passes) / double(files.size()) * 1e6, perFile * 1e6,
                Worst(passes) / double(files.size()) * 1e6, wrong, perFile < 50e-6 ? "met" : "NOT met");

    const std::string identify = bench::FindProgram("identify");
    if (identify.empty()) {
        std::printf("  ImageMagick identify: not installed, skipped\n");
        return;
    }
    // -ping reads the sizes without decoding pixels. All files go to one process, so its start-up
    // cost is spread over 1000 files; the best run is reported.
    std::vector<std::string> arguments{identify, "-ping", "-format", "%w %h\n"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    Timed ping;
    for (int run = 0; run < kToolRuns; ++run) {
        ping.Add(bench::RunChild(arguments, bench::Output::Discard));
    }
    if (ping.ok) {
        std::printf("  identify -ping (one process for all) %.1f us per file\n",
                    Best(ping.seconds) / double(files.size()) * 1e6);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Child modes are checked first and matched on exact argument counts; the benchmarks start
    // them through SelfPath with these flags.
    if (argc == 6 && std::string(argv[1]) == "--convert") {
        return Convert(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5], 1);
    }
    if (argc == 6 && std::string(argv[1]) == "--convert-twice") {
        return Convert(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5], 2);
    }
    if (argc == 3 && std::string(argv[1]) == "--idle") {
        return IdleOnce(argv[2]);
    }
    std::string folder;
    bool keep = false;
    if (argc == 3 && std::string(argv[1]) == "--keep") {
        folder = argv[2];
        keep = true;
        std::filesystem::create_directories(folder);
    } else {
        // mkdtemp replaces the six X characters in place and creates the folder, so the string
        // must be writable, which data() provides.
        std::string pattern = std::filesystem::temp_directory_path().string() + "/tavolin-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = pattern;
    }
    // The benchmarks run in this order, each writing its files into the folder. The folder is
    // removed afterwards unless --keep was given.
    BenchConversion(folder);
    BenchPng(folder);
    BenchHuge(folder);
    BenchMeasure(folder);
    if (!keep) {
        std::filesystem::remove_all(folder);
    }
    return 0;
}
