/*
 * Gives every fuzzer one scratch folder under /dev/shm and a way to store an input there as a
 * named file for readers that take paths. A failure to make the folder or write a file, or a
 * broken property, ends the process with abort.
 */
#include "FuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fuzz {

const std::string& ScratchFolder() {
    // As a function-local static, mkdtemp runs only on the first call and every later call gets
    // the same folder. The XXXXXX becomes a unique name for each process.
    static const std::string folder = [] {
        char pattern[] = "/dev/shm/tavolin-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) {
            std::perror("tavolin fuzzing: cannot make a scratch folder in /dev/shm");
            std::abort();
        }
        return std::string(made);
    }();
    return folder;
}

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchFolder() + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!file.flush()) {
        std::perror(("tavolin fuzzing: cannot write " + path).c_str());
        std::abort();
    }
    return path;
}

void PropertyBroken(const char* what) {
    std::fprintf(stderr, "tavolin fuzzing: %s\n", what);
    std::abort();
}

}  // namespace fuzz
