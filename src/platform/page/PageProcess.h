#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/Result.h"

namespace page {

// One running page program showing one page. It is started with an argument vector (no
// shell) in a process group of its own, its standard input a pipe whose other end only this
// object holds: closing that pipe asks the program to end, and if our process dies the pipe
// closes by itself, so no page outlives the program. Its standard output is a pipe too, on
// which the program says where its window stands (PlacementLine.h); a thread of the object's
// own reads that line when asked. Another waits for the process; an end nobody asked for (a
// crash, a kill) is handed to `onUnexpectedEnd` once, on that thread. Created, stopped and
// destroyed on one thread (the UI thread).
class PageProcess {
public:
    using EndReport = std::function<void(const std::string& how)>;

    static base::Result<std::unique_ptr<PageProcess>> Start(const std::string& program,
                                                            const std::string& pageFile,
                                                            EndReport onUnexpectedEnd);

    // Stops the process if it still runs.
    ~PageProcess();
    PageProcess(const PageProcess&) = delete;
    PageProcess& operator=(const PageProcess&) = delete;

    // Asks the program to end, waits a moment for it, kills its process group when it does not
    // go, and collects it. Returns when the process is gone.
    void Stop();

    using LineReport = std::function<void(const base::Result<std::string>& line)>;
    // Hands `told`, once and on a thread of the object's own, the first line the program
    // writes (without its line end), or an error when none comes within `limit` or the program
    // closes its output first. Nothing is handed on once Stop has begun. Called at most once.
    // UI thread.
    void AwaitFirstLine(std::chrono::milliseconds limit, LineReport told);

    pid_t Pid() const { return m_pid; }
    bool HasEnded() const;
    // The process's wait status once it has ended, asked to or not; none while it runs.
    std::optional<int> EndStatus() const;

private:
    PageProcess(pid_t pid, int pipe, int output, EndReport onUnexpectedEnd);
    void WaitForEnd();
    base::Result<std::string> ReadFirstLine(std::chrono::milliseconds limit);
    bool StopAsked() const;

    const pid_t m_pid;
    int m_pipe;  // our end of the program's standard input; -1 once closed
    const int m_output;  // our end of the program's standard output, held to the end
    EndReport m_onUnexpectedEnd;

    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_hasEnded = false;     // guarded by m_mutex
    int m_endStatus = 0;         // guarded by m_mutex; the wait status once m_hasEnded
    bool m_stopAsked = false;    // guarded by m_mutex
    std::thread m_waiter;        // started last, joined by Stop
    std::thread m_reader;        // reads the first line when asked, joined by Stop
};

// How a process ended, from its wait status, in words: "exit status 1", "signal 11 (...)", and
// for the statuses the page program gives by itself, what they mean.
std::string DescribeEnd(int waitStatus);

}  // namespace page
