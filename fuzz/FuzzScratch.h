#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A folder of the fuzzer's own in memory (/dev/shm), made once per process: the readers take
// paths, as the program gives them, and writing a file there costs no disk.
const std::string& ScratchFolder();

// Writes the bytes to the named file in the scratch folder, replacing what it held, and
// returns its path.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Stops the run as a crash, so that libFuzzer keeps the input, when a property does not hold.
[[noreturn]] void PropertyBroken(const char* what);

}  // namespace fuzz
