#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace imaging::test {

// The file helpers every test shares.
using testing_support::CountTemporaryFiles;
using testing_support::FileSizeLimit;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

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
// The output of a program run with an argument vector (no shell), or nothing when it cannot
// run or fails.
std::string RunAndRead(const std::vector<std::string>& arguments);
// True when the program is found on $PATH.
bool OnPath(const std::string& program);

// True when each channel is within `tolerance` of the expected one.
bool Near(QColor actual, QColor expected, int tolerance = 40);

}  // namespace imaging::test
