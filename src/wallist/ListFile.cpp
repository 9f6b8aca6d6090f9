/*
 * Reads the list file line by line through base::ForEachLineOfFile. ForEachExistingEntry filters
 * by existence, ReadExistingEntries gathers its output into a vector, and PeekEntry stops at a
 * single index.
 */
#include "wallist/ListFile.h"

#include <string_view>

#include "base/ExistenceCheck.h"
#include "base/FileSystem.h"
#include "base/TextFile.h"

namespace wallist {

bool ForEachExistingEntry(const std::string& listFile, const std::atomic<bool>* stop, size_t statFirst,
                          const std::function<void(std::string&& entry)>& take) {
    if (!base::CreateIfMissing(listFile)) return false;
    base::ExistenceCheck check(statFirst);
    base::Status read = base::ForEachLineOfFile(listFile, [&](std::string_view line) {
        // Returning false ends the line loop, so once the stop flag is set no further entry is
        // checked or handed on.
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) return false;
        std::string entry(line);
        if (check.Exists(entry)) take(std::move(entry));
        return true;
    });
    return read.Ok();
}

std::optional<std::string> PeekEntry(const std::string& listFile, int index) {
    if (index < 0) return std::nullopt;
    std::optional<std::string> found;
    int seen = 0;
    base::Status read = base::ForEachLineOfFile(listFile, [&](std::string_view line) {
        if (line.empty()) return true;
        // Empty lines are not counted. For index 2 over the lines "a", "", "b", "c", `seen`
        // reaches 2 at "c", so "c" is the entry found.
        if (seen++ < index) return true;
        found = std::string(line);
        return false;
    });
    // Only the one entry found is checked for existence.
    if (!read || !found || !base::PathExists(*found)) return std::nullopt;
    return found;
}

std::optional<std::vector<std::string>> ReadExistingEntries(const std::string& listFile) {
    std::vector<std::string> existing;
    // No stop flag and statFirst 0, so the whole file is checked without the one-by-one phase.
    if (!ForEachExistingEntry(listFile, nullptr, 0, [&](std::string&& entry) { existing.push_back(std::move(entry)); })) {
        return std::nullopt;
    }
    return existing;
}

}  // namespace wallist
