// Image benchmarks: shrinking a camera-sized JPEG into conv.bmp, and measuring many files,
// each against established tools on the same files in the same run. Every conversion runs in
// a fresh process of its own, so its peak memory is its own.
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

#include "ChildProcess.h"
#include "platform/streamimage/StreamingImageLibrary.h"

namespace {

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;
constexpr int kScreenWidth = 1620;
constexpr int kScreenHeight = 1080;
constexpr int kPhotoQuality = 90;
constexpr int kConversionRuns = 15;
constexpr int kToolRuns = 3;
constexpr int kMeasureFiles = 1000;
constexpr int kMeasurePasses = 5;

double Megabytes(long kilobytes) {
    return double(kilobytes) / 1024.0;
}

std::string SelfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// A small fast generator, so the pictures are the same on every run.
class Noise {
public:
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
    std::vector<float> across(size_t(width) * 3);
    std::vector<float> down(size_t(height) * 3);
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 3; ++c) {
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
                const float value = 128 + across[size_t(x) * 3 + c] + down[size_t(y) * 3 + c] +
                                    float(noise.Next(25) - 12);
                channel[c] = std::clamp(int(value), 0, 255);
            }
            line[x] = qRgb(channel[0], channel[1], channel[2]);
        }
    }
    return image;
}

// Child mode: one conversion; prints the seconds it took inside this process.
int ConvertOnce(const char* source, int width, int height, const char* target) {
    streamimage::StreamingImageLibrary library;
    const auto start = std::chrono::steady_clock::now();
    const base::Status status = library.ConvertToBmp(source, width, height, target);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!status) {
        std::fprintf(stderr, "%s\n", status.GetError().message.c_str());
        return 1;
    }
    std::printf("%.6f\n", seconds);
    return 0;
}

// Child mode: the library loaded and its readers used once, nothing decoded; the baseline
// the conversion's peak is compared with.
int IdleOnce(const char* source) {
    streamimage::StreamingImageLibrary library;
    return library.Measure(source).width > 0 ? 0 : 1;
}

// The best of several runs: the figure least disturbed by whatever else the machine is doing.
struct Timed {
    bool ok = false;
    double seconds = 1e30;  // the shortest run
    double innerSeconds = 1e30;  // for our own child, the shortest time inside the call
    long peakKilobytes = 0;  // the largest peak of the runs

    void Add(const bench::ChildRun& run) {
        ok = run.ok;
        seconds = std::min(seconds, run.seconds);
        peakKilobytes = std::max(peakKilobytes, run.peakKilobytes);
    }
};

struct Tool {
    const char* label;
    std::string program;
    std::vector<std::string> arguments;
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
    std::printf("Shrinking a %d x %d JPEG (quality %d, %.1f MB) to a %d x %d BMP, best of %d runs\n",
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
        const bench::ChildRun run = bench::RunChild(
            {self, "--convert", photo, std::to_string(kScreenWidth),
             std::to_string(kScreenHeight), folder + "/conv.bmp"},
            bench::Output::Capture);
        if (!run.ok) {
            std::printf("  Tavolin conversion failed\n");
            return;
        }
        ours.Add(run);
        ours.innerSeconds = std::min(ours.innerSeconds, std::stod(run.output));
        for (Tool& tool : tools) {
            if (tool.program.empty() || round >= tool.runs || (round > 0 && !tool.timed.ok)) {
                continue;
            }
            std::vector<std::string> arguments{tool.program};
            arguments.insert(arguments.end(), tool.arguments.begin(), tool.arguments.end());
            tool.timed.Add(bench::RunChild(arguments, bench::Output::Discard));
        }
    }
    const bench::ChildRun idle = bench::RunChild({self, "--idle", photo}, bench::Output::Discard);
    std::printf("  Tavolin ConvertToBmp  %7.1f ms in the call, %7.1f ms as a whole process; "
                "peak %.1f MB (the idle process alone: %.1f MB)\n",
                ours.innerSeconds * 1e3, ours.seconds * 1e3, Megabytes(ours.peakKilobytes),
                Megabytes(idle.peakKilobytes));
    std::printf("  -> peak under 60 MB: %s\n", Megabytes(ours.peakKilobytes) < 60 ? "met" : "NOT met");

    const Tool& magick = tools[0];
    if (magick.program.empty()) {
        std::printf("  ImageMagick convert: not installed, skipped (apt-get install imagemagick)\n");
    } else if (!magick.timed.ok) {
        std::printf("  ImageMagick convert (%s) failed, skipped\n", magick.program.c_str());
    } else {
        const double ratio = magick.timed.seconds / ours.innerSeconds;
        std::printf("  %-20s %7.1f ms; peak %.1f MB\n", magick.label, magick.timed.seconds * 1e3,
                    Megabytes(magick.timed.peakKilobytes));
        std::printf("  -> Tavolin is %.1fx faster (%.1fx process against process); aim >= 6x: %s\n",
                    ratio, magick.timed.seconds / ours.seconds, ratio >= 6 ? "met" : "NOT met");
    }
    const Tool& djpeg = tools[1];
    if (djpeg.program.empty()) {
        std::printf("  djpeg: not installed, skipped (apt-get install libjpeg-turbo-progs)\n");
    } else if (!djpeg.timed.ok) {
        std::printf("  djpeg (%s) failed, skipped\n", djpeg.program.c_str());
    } else {
        const double ratio = ours.innerSeconds / djpeg.timed.seconds;
        std::printf("  %-20s %7.1f ms; peak %.1f MB\n", djpeg.label, djpeg.timed.seconds * 1e3,
                    Megabytes(djpeg.timed.peakKilobytes));
        std::printf("  -> Tavolin takes %.2fx the decoding floor (%.2fx process against process); "
                    "aim <= 1.3x: %s\n",
                    ratio, ours.seconds / djpeg.timed.seconds, ratio <= 1.3 ? "met" : "NOT met");
    }
}

void BenchMeasure(const std::string& folder) {
    std::vector<std::string> files;
    std::vector<platform::ImageSize> sizes;
    for (int i = 0; i < kMeasureFiles; ++i) {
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
    const double perFile = *std::min_element(passes.begin(), passes.end()) / double(files.size());
    std::printf("Measuring %d files (half PNG, half JPEG, cached), best of %d passes\n",
                kMeasureFiles, kMeasurePasses);
    std::printf("  Tavolin Measure          %7.1f us per file (%d wrong); aim < 50 us: %s\n",
                perFile * 1e6, wrong, perFile < 50e-6 ? "met" : "NOT met");

    const std::string identify = bench::FindProgram("identify");
    if (identify.empty()) {
        std::printf("  ImageMagick identify: not installed, skipped\n");
        return;
    }
    std::vector<std::string> arguments{identify, "-ping", "-format", "%w %h\n"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    Timed ping;
    for (int run = 0; run < kToolRuns; ++run) {
        ping.Add(bench::RunChild(arguments, bench::Output::Discard));
    }
    if (ping.ok) {
        std::printf("  identify -ping (one process for all) %.1f us per file\n",
                    ping.seconds / double(files.size()) * 1e6);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "--convert") {
        return ConvertOnce(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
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
        std::string pattern = std::filesystem::temp_directory_path().string() + "/tavolin-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = pattern;
    }
    BenchConversion(folder);
    BenchMeasure(folder);
    if (!keep) {
        std::filesystem::remove_all(folder);
    }
    return 0;
}
