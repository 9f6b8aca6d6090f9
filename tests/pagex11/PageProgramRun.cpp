#include "PageProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace page::test {

PageProgramRun::PageProgramRun(const std::string& pageFile) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    char* arguments[] = {const_cast<char*>(TAVOLIN_PAGE_PROGRAM), const_cast<char*>(pageFile.c_str()),
                         nullptr};
    const int spawned = posix_spawn(&m_pid, TAVOLIN_PAGE_PROGRAM, &actions, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[0]);
    m_input = ends[1];
    if (spawned != 0) {
        close(m_input);
        throw std::runtime_error("cannot start " TAVOLIN_PAGE_PROGRAM);
    }
}

PageProgramRun::~PageProgramRun() {
    if (!m_collected) {
        kill(-m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_input >= 0) close(m_input);
}

std::optional<int> PageProgramRun::End(std::chrono::seconds patience) {
    close(m_input);
    m_input = -1;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t ended = waitpid(m_pid, &status, WNOHANG);
        if (ended == m_pid) {
            m_collected = true;
            return status;
        }
        if (ended < 0 && errno != EINTR) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

}  // namespace page::test
