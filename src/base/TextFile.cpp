#include "base/TextFile.h"

#include "base/AtomicFile.h"
#include "base/FileDescriptor.h"
#include "base/Utf16Decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace base {

namespace {
constexpr mode_t kNewFileMode = 0644;
// Editors may save a text file with a UTF-8 byte-order mark; it belongs to no line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Windows editors save "Unicode" as UTF-16 with its mark, mostly little-endian.
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr size_t kReadChunk = 64 * 1024;
}  // namespace

bool ForEachLine(std::string_view content, const std::function<bool(std::string_view)>& visit) {
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos) return visit(content.substr(start));
        size_t lineEnd = end;
        if (lineEnd > start && content[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        if (!visit(content.substr(start, lineEnd - start))) return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::string> SplitLines(const std::string& content) {
    std::vector<std::string> lines;
    ForEachLine(content, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

void DropByteOrderMark(std::string& text) {
    if (std::string_view(text).starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
}

namespace {

// Opens a file for reading, refusing what is no regular file. Without O_NONBLOCK a FIFO under
// the file's name would block the reader for good.
Result<FileDescriptor> OpenRegularFile(const std::string& path) {
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.Valid()) {
        return FileError("Cannot open", path, errno);
    }
    struct stat info {};
    if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Error{"Cannot read " + path + ": not a regular file"};
    }
    return file;
}

// Reads up to `count` bytes to `into`; 0 at the end of the file.
Result<size_t> ReadSome(const FileDescriptor& file, const std::string& path, char* into, size_t count) {
    for (;;) {
        const ssize_t got = read(file.Get(), into, count);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) return FileError("Cannot read", path, errno);
    }
}

}  // namespace

Result<std::string> ReadFile(const std::string& path) {
    Result<FileDescriptor> file = OpenRegularFile(path);
    if (!file) return file.GetError();
    std::string content;
    char buffer[kReadChunk];
    for (;;) {
        Result<size_t> count = ReadSome(file.Value(), path, buffer, sizeof buffer);
        if (!count) return count.GetError();
        if (count.Value() == 0) break;
        content.append(buffer, count.Value());
    }
    return content;
}

namespace {

// Where a file's text begins, and how it is encoded, by the byte-order mark before it.
struct TextStart {
    size_t markLength = 0;
    std::optional<Utf16Decoder::ByteOrder> utf16;  // none: UTF-8
};

TextStart ReadByteOrderMark(std::string_view bytes) {
    using Order = Utf16Decoder::ByteOrder;
    if (bytes.starts_with(kByteOrderMark)) return {kByteOrderMark.size(), std::nullopt};
    if (bytes.starts_with(kUtf16LittleEndianMark)) return {kUtf16LittleEndianMark.size(), Order::LittleEndian};
    if (bytes.starts_with(kUtf16BigEndianMark)) return {kUtf16BigEndianMark.size(), Order::BigEndian};
    return {};
}

// Only the line being read is held: a long list's first lines are visited before the rest of
// the file is read. `mark` learns whether the file began with a byte-order mark. A file in
// UTF-16 is turned into UTF-8 as it is read, so its lines come as those of any other file.
Status VisitLinesOfFile(const std::string& path, const std::function<bool(std::string_view)>& visit,
                        size_t chunk, ByteOrderMark& mark) {
    Result<FileDescriptor> file = OpenRegularFile(path);
    if (!file) return file.GetError();
    std::string pending;  // text read and not yet visited: the start of a line
    size_t scanned = 0;   // no line end in pending before this
    bool markChecked = false;
    std::optional<Utf16Decoder> utf16;
    std::string raw;  // a piece of a UTF-16 file as read
    for (;;) {
        // UTF-8 goes straight into pending; UTF-16 is read aside and decoded onto it.
        std::string& into = utf16 ? raw : pending;
        const size_t held = utf16 ? 0 : pending.size();
        into.resize(held + chunk);
        Result<size_t> count = ReadSome(file.Value(), path, into.data() + held, chunk);
        if (!count) return count.GetError();
        into.resize(held + count.Value());
        const bool atEnd = count.Value() == 0;
        if (utf16) {
            utf16->Decode(raw, pending);
            if (atEnd) utf16->Finish(pending);
        }
        if (!markChecked) {
            // The mark may arrive split over reads; it is looked for once three bytes are in.
            if (pending.size() < kByteOrderMark.size() && !atEnd) continue;
            const TextStart start = ReadByteOrderMark(pending);
            if (start.markLength != 0) mark = ByteOrderMark::Present;
            pending.erase(0, start.markLength);
            if (start.utf16) {
                utf16.emplace(*start.utf16);
                std::string bytes = std::exchange(pending, std::string());
                utf16->Decode(bytes, pending);
                if (atEnd) utf16->Finish(pending);
            }
            markChecked = true;
        }
        // A file shorter than a mark is all in by now, and its lines still have to be split.
        size_t start = 0;
        for (size_t end; (end = pending.find('\n', scanned)) != std::string::npos; scanned = start) {
            const size_t lineEnd = end > start && pending[end - 1] == '\r' ? end - 1 : end;
            if (!visit(std::string_view(pending).substr(start, lineEnd - start))) return Status{};
            start = end + 1;
        }
        pending.erase(0, start);
        scanned = pending.size();
        if (atEnd) break;
    }
    // A last line without an end still counts.
    if (!pending.empty()) visit(pending);
    return Status{};
}

}  // namespace

Status ForEachLineOfFile(const std::string& path, const std::function<bool(std::string_view)>& visit,
                         size_t chunk) {
    ByteOrderMark mark = ByteOrderMark::Absent;
    return VisitLinesOfFile(path, visit, chunk, mark);
}

Result<FileLines> ReadFileLines(const std::string& path) {
    FileLines read;
    Status status = VisitLinesOfFile(path, [&](std::string_view line) {
        read.lines.emplace_back(line);
        return true;
    }, kReadChunk, read.mark);
    if (!status) return status.GetError();
    return read;
}

Result<std::vector<std::string>> ReadLines(const std::string& path) {
    Result<FileLines> read = ReadFileLines(path);
    if (!read) return read.GetError();
    return std::move(read.Value().lines);
}

Status ReplaceFile(const std::string& path, const std::string& content) {
    Result<std::unique_ptr<AtomicFile>> file = AtomicFile::Begin(path);
    if (!file) return file.GetError();
    file.Value()->Write(content.data(), content.size());
    return file.Value()->Commit(Durability::Synced);
}

Status WriteLinesCrLf(const std::string& path, const std::vector<std::string>& lines, ByteOrderMark mark) {
    size_t total = kByteOrderMark.size();
    for (const std::string& line : lines) {
        total += line.size() + 2;
    }
    std::string content;
    content.reserve(total);
    if (mark == ByteOrderMark::Present) content += kByteOrderMark;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return ReplaceFile(path, content);
}

Status CreateIfMissing(const std::string& path) {
    // Without O_TRUNC an existing file is opened and left as it is; read-only access also
    // succeeds on an existing file the program may not write.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, kNewFileMode));
    if (!file.Valid()) {
        return FileError("Cannot create", path, errno);
    }
    return {};
}

}  // namespace base
