#pragma once

#include <string>
#include <vector>

namespace bench {

// What one run of a program cost: wall time from start to exit, and its peak resident memory.
struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time: what a busy machine disturbs least
    long peakKilobytes = 0;
    std::string output;  // what it wrote to standard output, when asked for
};

enum class Output { Discard, Capture };

// Runs the program with the argument vector (never through a shell) and waits for it.
ChildRun RunChild(const std::vector<std::string>& arguments, Output output);

// The program's executable on $PATH, or "" when there is none. Shell scripts are passed over
// for a real executable further down the path, so a wrapper's own start-up is not counted
// against the tool.
std::string FindProgram(const std::string& name);

}  // namespace bench
