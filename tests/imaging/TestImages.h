#pragma once

#include <sys/resource.h>

#include <QColor>
#include <QImage>
#include <csignal>
#include <cstdint>
#include <string>

namespace imaging::test {

// A fresh directory under $TMPDIR (or /tmp) for one test, removed with everything in it when
// the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
// Names in the folder that look like a writer's leftover temporary files.
int CountTemporaryFiles(const std::string& folder);

// Caps the size of any file this process writes, so a write fails part-way through even for
// root, whom permissions do not stop. Restores the limit and SIGXFSZ when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    struct sigaction m_savedAction {};
};

// An opaque picture, the left half one colour and the right half another.
QImage SplitImage(int width, int height, QColor left, QColor right);
// An opaque picture, the top half one colour and the bottom half another.
QImage StackedImage(int width, int height, QColor top, QColor bottom);
// Saves with Qt's writer ("PNG", "JPG", "BMP"); throws when Qt cannot.
void SaveImage(const QImage& image, const std::string& path, const char* format,
               int quality = 95);

// A 24-bit BMP stored top-down (negative height in its header).
std::string TopDownBmp(const QImage& image);
// A PNG whose header claims width x height pixels (8-bit RGB) but whose data is one tiny
// IDAT chunk: measuring reads the claim, decoding would need the whole size.
std::string PngClaimingSize(std::uint32_t width, std::uint32_t height);
// A GIF89a of one colour; Qt reads GIF but does not write it.
std::string SolidGif(int width, int height, QColor colour);

// The colour at a point of the file as Qt reads it.
QColor PixelOf(const std::string& path, int x, int y);
// True when each channel is within `tolerance` of the expected one.
bool Near(QColor actual, QColor expected, int tolerance = 40);

}  // namespace imaging::test
