/*
 * Finds the page program's executable by checking two candidate paths in order: first beside the
 * executable, then in the folder reached by the install-relative path. Whether the second one was
 * the one found tells if the program runs installed.
 */
#include "platform/page/PageProgram.h"

#include <sys/stat.h>
#include <unistd.h>

#include "base/FileSystem.h"

namespace page {

namespace {

constexpr const char* kProgramName = "tavolin-page";

bool IsExecutableFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::array<std::string, 2> PageProgramCandidates(const std::string& executableDirectory) {
    return {base::JoinPath(executableDirectory, kProgramName),
            base::JoinPath(base::JoinPath(executableDirectory, TAVOLIN_PAGEDIR_FROM_BINDIR), kProgramName)};
}

std::string FindPageProgram(const std::string& executableDirectory) {
    const std::array<std::string, 2> candidates = PageProgramCandidates(executableDirectory);
    for (const std::string& candidate : candidates) {
        if (IsExecutableFile(candidate)) return candidate;
    }
    return candidates.front();
}

bool RunsFromInstalledTree(const std::string& executableDirectory) {
    // Only a hit on the second candidate counts as installed. When neither candidate exists,
    // FindPageProgram falls back to the first, so this answers false.
    return FindPageProgram(executableDirectory) == PageProgramCandidates(executableDirectory)[1];
}

}  // namespace page
