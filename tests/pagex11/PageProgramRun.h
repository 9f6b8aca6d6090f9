#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace page::test {

// The page program started directly, the way its owner starts it (standard input a pipe, a
// process group of its own), so that a test sees exactly how it ends.
class PageProgramRun {
public:
    explicit PageProgramRun(const std::string& pageFile);
    // Kills the group if the program still runs.
    ~PageProgramRun();
    PageProgramRun(const PageProgramRun&) = delete;
    PageProgramRun& operator=(const PageProgramRun&) = delete;

    pid_t Pid() const { return m_pid; }
    // Closes the program's input, as its owner does to end it, and waits for it: its wait
    // status, or none when it did not end within `patience`.
    std::optional<int> End(std::chrono::seconds patience);

private:
    pid_t m_pid = -1;
    int m_input = -1;
    bool m_collected = false;
};

}  // namespace page::test
