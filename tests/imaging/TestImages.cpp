/*
 * Builds small picture files for the imaging tests, either through Qt's writers or byte by byte
 * for formats and shapes Qt will not write, and offers helpers for reading pixels back, running
 * outside programs and comparing colours. The little-endian and big-endian writers and the CRC
 * feed the hand-built BMP, PNG and GIF encoders, which return the whole file as a string for the
 * caller to write. PixelOf and Near let a test read back what Qt decodes and compare it within a
 * tolerance. RunAndRead and OnPath let a test use an outside tool only when it is installed.
 */
#include "TestImages.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImageReader>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace imaging::test {

namespace {

// Most significant byte first, as PNG lengths and CRCs need: 0x01020304 appends 01 02 03 04.
void Put32Be(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>(value >> shift));
    }
}

// Least significant byte first, as BMP and GIF fields need: 0x01020304 appends 04 03 02 01.
void Put32Le(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>(value >> shift));
    }
}

void Put16Le(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value));
    out.push_back(static_cast<char>(value >> 8));
}

// The bitwise, table-free CRC-32 that PNG chunks carry, starting from all ones and inverted at the
// end.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// `type` must point at four readable characters. The length counts only the data, while the CRC
// covers type and data together.
void PutPngChunk(std::string& out, const char* type, const std::string& data) {
    Put32Be(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    Put32Be(out, Crc32(typed));
}

}  // namespace

QImage SplitImage(int width, int height, QColor left, QColor right) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 stores one QRgb per pixel, so a scan line can be addressed as an array of
        // them.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Columns below width / 2 take the left colour, so for width 5 columns 0 and 1 are
            // left and 2 to 4 right.
            line[x] = (x < width / 2 ? left : right).rgb();
        }
    }
    return image;
}

QImage StackedImage(int width, int height, QColor top, QColor bottom) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = (y < height / 2 ? top : bottom).rgb();
        }
    }
    return image;
}

void SaveImage(const QImage& image, const std::string& path, const char* format, int quality) {
    if (!image.save(QString::fromStdString(path), format, quality)) {
        throw std::runtime_error("Qt cannot save " + path);
    }
}

std::string TopDownBmp(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes of pixels, rounded up to
    // 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string bmp = "BM";
    // The file size is the 14-byte file header plus the 40-byte info header plus the padded rows.
    Put32Le(bmp, 54 + std::uint32_t(rowBytes) * std::uint32_t(height));
    Put32Le(bmp, 0);
    Put32Le(bmp, 54);
    Put32Le(bmp, 40);
    Put32Le(bmp, std::uint32_t(width));
    Put32Le(bmp, std::uint32_t(-height));  // negative: the first row stored is the top one
    Put16Le(bmp, 1);
    Put16Le(bmp, 24);
    // The six zero fields leave the pixels uncompressed and without a palette.
    for (int i = 0; i < 6; ++i) {
        Put32Le(bmp, 0);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // BMP stores each pixel as blue, green, red.
            bmp.push_back(static_cast<char>(qBlue(pixel)));
            bmp.push_back(static_cast<char>(qGreen(pixel)));
            bmp.push_back(static_cast<char>(qRed(pixel)));
        }
        bmp.append(size_t(rowBytes - width * 3), '\0');
    }
    return bmp;
}

std::string PngClaimingSize(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32Be(header, width);
    Put32Be(header, height);
    // Built with an explicit length because the zero bytes would otherwise end the literal early.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    PutPngChunk(png, "IHDR", header);
    // A zlib stream of one empty stored block: far too little data for the claimed size.
    PutPngChunk(png, "IDAT", std::string("\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01", 11));
    PutPngChunk(png, "IEND", "");
    return png;
}

std::string SolidGif(int width, int height, QColor colour) {
    std::string gif = "GIF89a";
    Put16Le(gif, std::uint16_t(width));
    Put16Le(gif, std::uint16_t(height));
    gif += std::string("\xf1\x00\x00", 3);  // global table of 4 colours, background 0
    // Index 0 holds the requested colour, and every pixel below is coded as index 0.
    const std::array<QColor, 4> table{colour, Qt::black, Qt::white, Qt::gray};
    for (const QColor& entry : table) {
        gif.push_back(static_cast<char>(entry.red()));
        gif.push_back(static_cast<char>(entry.green()));
        gif.push_back(static_cast<char>(entry.blue()));
    }
    gif.push_back(',');
    Put16Le(gif, 0);
    Put16Le(gif, 0);
    Put16Le(gif, std::uint16_t(width));
    Put16Le(gif, std::uint16_t(height));
    gif.push_back('\0');  // no local table, not interlaced
    // LZW with a minimum code size of 2: codes are 3 bits wide as long as the table stays
    // below 8 entries, so a clear code every two pixels keeps every code a plain literal.
    constexpr unsigned kClear = 4;
    constexpr unsigned kEnd = 5;
    std::vector<unsigned> codes;
    const int pixels = width * height;
    // Three pixels give the codes clear, 0, 0, clear, 0, end.
    for (int i = 0; i < pixels; ++i) {
        if (i % 2 == 0) {
            codes.push_back(kClear);
        }
        codes.push_back(0);
    }
    codes.push_back(kEnd);
    std::string data;
    unsigned buffer = 0;
    int bits = 0;
    // Codes are packed least significant bit first: clear, 0, 0 fill 9 bits, byte 0x04 goes out,
    // and 1 bit stays.
    for (unsigned code : codes) {
        buffer |= code << bits;
        bits += 3;
        while (bits >= 8) {
            data.push_back(static_cast<char>(buffer & 0xff));
            buffer >>= 8;
            bits -= 8;
        }
    }
    // Any bits left over still need one final, partly filled byte.
    if (bits > 0) {
        data.push_back(static_cast<char>(buffer & 0xff));
    }
    gif.push_back('\x02');
    // The data goes out in sub-blocks of at most 255 bytes, each preceded by its length: 600 bytes
    // become 255, 255 and 90.
    for (size_t start = 0; start < data.size(); start += 255) {
        const size_t length = std::min<size_t>(255, data.size() - start);
        gif.push_back(static_cast<char>(length));
        gif += data.substr(start, length);
    }
    // A zero-length sub-block ends the image data, and ';' ends the file.
    gif.push_back('\0');
    gif.push_back(';');
    return gif;
}

QColor PixelOf(const std::string& path, int x, int y) {
    QImageReader reader(QString::fromStdString(path));
    const QImage image = reader.read();
    if (image.isNull()) {
        throw std::runtime_error("Qt cannot read " + path + ": " +
                                 reader.errorString().toStdString());
    }
    return image.pixelColor(x, y);
}

// Runs the program with its standard output sent into a pipe, collects everything the program
// writes, and returns it only on a normal exit with status 0.
std::string RunAndRead(const std::vector<std::string>& arguments) {
    int output[2];
    if (pipe(output) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        // Standard output must be redirected before both pipe ends are closed in the child.
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only if execvp failed. _exit keeps the child from running the parent's exit
        // handlers or flushing its buffers.
        _exit(127);
    }
    // The parent must close its write end, or read would never see end of file after the child
    // exits.
    close(output[1]);
    std::string text;
    char buffer[256];
    ssize_t count;
    while ((count = read(output[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, size_t(count));
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "";
    size_t start = 0;
    // The `<=` also visits the segment after the last colon. With "/bin:/usr/bin", "/bin" and then
    // "/usr/bin" are tried, and an unset PATH tries only "/" + program.
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        if (access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Alpha is not compared.
bool Near(QColor actual, QColor expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

}  // namespace imaging::test
