#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

namespace page {

// What a process uses, read at one moment from /proc.
struct RendererUse {
    std::chrono::steady_clock::time_point at;
    // For each of its threads, since the thread began: time on a processor plus time spent
    // ready to run but waiting for one. A thread that never yields adds the whole of the time
    // passed, however busy the machine is; what it got to run would only be its share.
    std::map<pid_t, std::chrono::nanoseconds> threadDemand;
    std::uint64_t residentBytes = 0;
};

// None when the process is gone or /proc cannot be read.
std::optional<RendererUse> ReadRendererUse(pid_t pid);

}  // namespace page
