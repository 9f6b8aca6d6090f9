#include "base/TextFile.h"

#include "base/AtomicFile.h"
#include "base/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace base {

namespace {
constexpr mode_t kNewFileMode = 0644;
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
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text).starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
}

Result<std::string> ReadFile(const std::string& path) {
    // Without O_NONBLOCK a FIFO under the file's name would block the reader for good.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.Valid()) {
        return FileError("Cannot open", path, errno);
    }
    struct stat info {};
    if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Error{"Cannot read " + path + ": not a regular file"};
    }
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileError("Cannot read", path, errno);
        }
        if (count == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(count));
    }
    return content;
}

// Editors may save a text file with a UTF-8 byte-order mark; it belongs to no line.
Result<std::vector<std::string>> ReadLines(const std::string& path) {
    Result<std::string> content = ReadFile(path);
    if (!content) {
        return content.GetError();
    }
    DropByteOrderMark(content.Value());
    return SplitLines(content.Value());
}

Status ReplaceFile(const std::string& path, const std::string& content) {
    Result<std::unique_ptr<AtomicFile>> file = AtomicFile::Begin(path);
    if (!file) return file.GetError();
    file.Value()->Write(content.data(), content.size());
    return file.Value()->Commit(Durability::Synced);
}

Status WriteLinesCrLf(const std::string& path, const std::vector<std::string>& lines) {
    size_t total = 0;
    for (const std::string& line : lines) {
        total += line.size() + 2;
    }
    std::string content;
    content.reserve(total);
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
