#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace base {

// Splits file content into lines. A line ends at LF or CR LF, which is not part of it; a last
// line without an end still counts; NUL bytes are ordinary bytes; lines may be of any length.
// An empty content gives no lines.
std::vector<std::string> SplitLines(const std::string& content);
// The same lines, one at a time, without copying; `visit` returns false to stop early, and
// ForEachLine then returns false too.
bool ForEachLine(std::string_view content, const std::function<bool(std::string_view)>& visit);
// Editors may save a text file with a UTF-8 byte-order mark; it belongs to no line.
void DropByteOrderMark(std::string& text);

// Reads the whole file as bytes.
Result<std::string> ReadFile(const std::string& path);
// The file's lines as SplitLines gives them, a leading byte-order mark left out. A file with a
// UTF-16 mark (little- or big-endian, as Windows editors save "Unicode") is read as UTF-8:
// its lines come in UTF-8 like those of any other file.
Result<std::vector<std::string>> ReadLines(const std::string& path);

// Whether a file begins with a byte-order mark, UTF-8's or UTF-16's. Only the first mark is
// one: a second belongs to the first line.
enum class ByteOrderMark { Absent, Present };

// A file's lines and whether a mark stood before them, so that a file rewritten from its
// lines can keep one: without it, a second mark would become the first and the first line
// would read differently. Files are always rewritten in UTF-8, so the mark kept is UTF-8's.
struct FileLines {
    std::vector<std::string> lines;
    ByteOrderMark mark = ByteOrderMark::Absent;
};
Result<FileLines> ReadFileLines(const std::string& path);
// The same lines, visited as the file is read `chunk` bytes at a time; `visit` returns false
// to stop early. A read error after some lines were visited is still an error.
Status ForEachLineOfFile(const std::string& path, const std::function<bool(std::string_view)>& visit,
                         size_t chunk = 64 * 1024);

// Replaces the file atomically with `content`: written to a temporary file in the same
// directory, flushed to disk, then renamed over the target. On failure the old file is
// left whole and the temporary file is removed.
Status ReplaceFile(const std::string& path, const std::string& content);

// Replaces the file atomically with the lines, each followed by CR LF, after a byte-order
// mark when asked. No lines and no mark: 0 bytes.
Status WriteLinesCrLf(const std::string& path, const std::vector<std::string>& lines,
                      ByteOrderMark mark = ByteOrderMark::Absent);

// Creates an empty file when none exists; an existing file is left untouched.
Status CreateIfMissing(const std::string& path);

}  // namespace base
