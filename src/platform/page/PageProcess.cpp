#include "platform/page/PageProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/page/PageProgramEnd.h"

extern char** environ;

namespace page {

namespace {

// How long a page program gets to close its window and its web engine's helpers.
constexpr std::chrono::seconds kGraceTime{3};
// Longer than any line the program writes to its owner.
constexpr std::size_t kLongestLine = 1024;

std::string ErrnoText(int error) { return std::strerror(error); }

}  // namespace

std::string DescribeEnd(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        const int status = WEXITSTATUS(waitStatus);
        const std::string meaning = PageProgramEndMeaning(status);
        return "exit status " + std::to_string(status) + (meaning.empty() ? "" : ": " + meaning);
    }
    if (WIFSIGNALED(waitStatus)) {
        const int signal = WTERMSIG(waitStatus);
        const char* name = sigdescr_np(signal);
        return "signal " + std::to_string(signal) + (name != nullptr ? std::string(" (") + name + ")" : "");
    }
    return "wait status " + std::to_string(waitStatus);
}

base::Result<std::unique_ptr<PageProcess>> PageProcess::Start(const std::string& program,
                                                              const std::string& pageFile,
                                                              EndReport onUnexpectedEnd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return base::Error{"Cannot start " + program + ": " + ErrnoText(errno)};
    }
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        const int error = errno;
        close(ends[0]);
        close(ends[1]);
        return base::Error{"Cannot start " + program + ": " + ErrnoText(error)};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end becomes the child's standard input (dup2 drops close-on-exec there); every
    // other descriptor of ours is close-on-exec and stays behind.
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that a stuck program can be killed with its helpers, and so that a
    // Ctrl+C meant for the rotator does not reach the page directly (the pipe ends it anyway).
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> arguments{const_cast<char*>(program.c_str()),
                                 const_cast<char*>(pageFile.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[0]);
    close(output[1]);
    if (spawned != 0) {
        close(ends[1]);
        close(output[0]);
        return base::Error{"Cannot start " + program + ": " + ErrnoText(spawned)};
    }
    return std::unique_ptr<PageProcess>(new PageProcess(pid, ends[1], output[0], std::move(onUnexpectedEnd)));
}

PageProcess::PageProcess(pid_t pid, int pipe, int output, EndReport onUnexpectedEnd)
    : m_pid(pid), m_pipe(pipe), m_output(output), m_onUnexpectedEnd(std::move(onUnexpectedEnd)) {
    m_waiter = std::thread([this] { WaitForEnd(); });
}

PageProcess::~PageProcess() {
    Stop();
    close(m_output);
}

void PageProcess::AwaitFirstLine(std::chrono::milliseconds limit, LineReport told) {
    m_reader = std::thread([this, limit, told = std::move(told)] {
        const base::Result<std::string> line = ReadFirstLine(limit);
        if (!StopAsked()) told(line);
    });
}

base::Result<std::string> PageProcess::ReadFirstLine(std::chrono::milliseconds limit) {
    // Waits in short slices, so that a Stop never waits for the limit: the program's helpers
    // may hold its output open a while after it was asked to go.
    constexpr std::chrono::milliseconds kSlice{100};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string line;
    for (;;) {
        if (StopAsked()) return base::Error{"it was asked to end"};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return base::Error{"it said nothing within " + std::to_string(limit.count()) + " ms"};
        }
        pollfd ready{m_output, POLLIN, 0};
        const int polled = poll(&ready, 1, int(std::min(left, kSlice).count()));
        if (polled < 0 && errno != EINTR) return base::Error{"its output cannot be read: " + ErrnoText(errno)};
        if (polled <= 0) continue;
        char byte;
        const ssize_t got = read(m_output, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return base::Error{"it ended before it said anything"};
        if (byte == '\n') return line;
        if (line.size() == kLongestLine) return base::Error{"it wrote something else"};
        line += byte;
    }
}

bool PageProcess::StopAsked() const {
    std::lock_guard lock(m_mutex);
    return m_stopAsked;
}

void PageProcess::WaitForEnd() {
    // Seen but not yet collected: until the mutex says so, the pid cannot be reused, which is
    // what makes Stop's kill safe.
    siginfo_t info{};
    while (waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    int status = 0;
    bool stopAsked;
    {
        std::lock_guard lock(m_mutex);
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_hasEnded = true;
        m_endStatus = status;
        stopAsked = m_stopAsked;
    }
    m_ended.notify_all();
    if (!stopAsked && m_onUnexpectedEnd) {
        m_onUnexpectedEnd(DescribeEnd(status));
    }
}

bool PageProcess::HasEnded() const {
    std::lock_guard lock(m_mutex);
    return m_hasEnded;
}

std::optional<int> PageProcess::EndStatus() const {
    std::lock_guard lock(m_mutex);
    return m_hasEnded ? std::optional<int>(m_endStatus) : std::nullopt;
}

void PageProcess::Stop() {
    if (!m_waiter.joinable()) {
        return;
    }
    {
        std::unique_lock lock(m_mutex);
        m_stopAsked = true;
        if (m_pipe >= 0) {
            close(m_pipe);
            m_pipe = -1;
        }
        if (!m_ended.wait_for(lock, kGraceTime, [this] { return m_hasEnded; })) {
            kill(-m_pid, SIGKILL);
        }
    }
    m_waiter.join();
    if (m_reader.joinable()) m_reader.join();
}

}  // namespace page
