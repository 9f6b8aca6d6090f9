#pragma once

#include <string>

namespace testing_support {

// Writes a real image of the size to the path; the format follows the extension (png, jpg,
// bmp, gif where Qt can write it). Returns false when it could not be written.
bool MakeImage(const std::string& path, int width, int height);

}  // namespace testing_support
