#include "page/RendererUse.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace page {

namespace {

// A thread's schedstat: nanoseconds run, nanoseconds waited on a run queue, time slices.
std::optional<std::chrono::nanoseconds> ThreadDemand(const std::string& taskFolder) {
    std::ifstream in(taskFolder + "/schedstat");
    std::uint64_t run = 0;
    std::uint64_t wait = 0;
    if (!(in >> run >> wait)) return std::nullopt;  // gone since the folder was listed
    return std::chrono::nanoseconds(run + wait);
}

}  // namespace

std::optional<RendererUse> ReadRendererUse(pid_t pid) {
    const std::string process = "/proc/" + std::to_string(pid);
    RendererUse use;
    use.at = std::chrono::steady_clock::now();
    // statm: total size, then resident size, in pages.
    std::ifstream statm(process + "/statm");
    std::uint64_t size = 0;
    std::uint64_t residentPages = 0;
    if (!(statm >> size >> residentPages)) return std::nullopt;
    use.residentBytes = residentPages * std::uint64_t(sysconf(_SC_PAGESIZE));

    DIR* tasks = opendir((process + "/task").c_str());
    if (tasks == nullptr) return std::nullopt;
    while (const dirent* task = readdir(tasks)) {
        const pid_t thread = pid_t(std::atoi(task->d_name));
        if (thread <= 0) continue;
        if (const auto demand = ThreadDemand(process + "/task/" + task->d_name)) {
            use.threadDemand[thread] = *demand;
        }
    }
    closedir(tasks);
    return use;
}

}  // namespace page
