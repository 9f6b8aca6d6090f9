/*
 * Starts a program through posix_spawnp with the caller's arguments and the current environment,
 * then waits for it in two steps. First WaitForEnd polls a process handle until the limit. Only
 * once that reports an end, or no handle could be opened, does waitpid collect the status. A
 * program still running at the limit is neither reaped nor killed. The status becomes the result:
 * 0 passes, 127 reads as not found, and other statuses and signals are named in the error.
 */
#include "platform/desktops/ProgramRun.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace desktops {

namespace {

// Waits until the child ends or the limit passes; true when it has ended.
bool WaitForEnd(pid_t child, std::chrono::milliseconds limit) {
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    // Returning true here sends the caller straight to a waitpid that blocks with no limit at all.
    if (handle < 0) return true;  // no process handles on this kernel: waitpid below blocks
    pollfd ready{handle, POLLIN, 0};
    int result;
    do {
        // Each retry after EINTR passes the full limit again, so interruptions can stretch the
        // total wait.
        result = poll(&ready, 1, static_cast<int>(limit.count()));
    } while (result < 0 && errno == EINTR);
    close(handle);
    // 0 means the limit passed; an error other than EINTR is also treated as not ended.
    return result > 0;
}

}  // namespace

base::Status RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    if (argv.empty()) return base::Error{"No program to run"};
    std::vector<char*> arguments;
    // The pointers borrow from argv's strings and stay valid while argv lives; the trailing
    // nullptr ends the list as exec requires.
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0].c_str(), nullptr, nullptr, arguments.data(), environ);
    if (error != 0) return base::Error{"Cannot start " + argv[0] + ": " + std::strerror(error)};
    if (!WaitForEnd(child, limit)) {
        // Whole seconds rounded down: a 1500 ms limit reads "1 s", and 500 ms reads "0 s".
        return base::Error{argv[0] + " did not finish within " + std::to_string(limit.count() / 1000) + " s"};
    }
    int status = 0;
    pid_t ended;
    do {
        ended = waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    if (ended < 0) return base::Error{"Lost " + argv[0] + ": " + std::strerror(errno)};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFEXITED(status)) {
        // Any program that itself exits with 127 is reported as not found too.
        if (WEXITSTATUS(status) == 127) return base::Error{"Cannot start " + argv[0] + ": not found"};
        return base::Error{argv[0] + " failed with exit status " + std::to_string(WEXITSTATUS(status))};
    }
    return base::Error{argv[0] + " was ended by signal " + std::to_string(WTERMSIG(status))};
}

}  // namespace desktops
