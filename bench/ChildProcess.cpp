/*
 * Runs a program in a child process and reports what it cost, and finds programs on $PATH.
 * RunChild sends the child's standard output to a pipe or to /dev/null and executes the argument
 * vector directly. The parent drains the pipe, then waits and takes processor time and peak memory
 * from the child's resource usage.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace bench {

ChildRun RunChild(const std::vector<std::string>& arguments, Output output) {
    ChildRun run;
    int pipeEnds[2] = {-1, -1};
    // Any failure before the fork returns a run whose ok is still false.
    if (output == Output::Capture && pipe(pipeEnds) != 0) {
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        return run;
    }
    if (child == 0) {
        if (output == Output::Capture) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        } else {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        // execv does no path search, so the first argument must be the program's path, as
        // FindProgram returns it.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent closes the write end so that read sees end of file once the child exits. The pipe
    // is drained before the wait, so a child with much output cannot block on a full pipe.
    if (output == Output::Capture) {
        close(pipeEnds[1]);
        char buffer[4096];
        ssize_t count;
        while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
            run.output.append(buffer, size_t(count));
        }
        close(pipeEnds[0]);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    // A child killed by a signal counts as failed, and so does one whose exec failed and that
    // exited with 127.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The test uses <= so that a segment after a trailing colon is still tried.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        start = end + 1;
        if (access(candidate.c_str(), X_OK) != 0) {
            continue;
        }
        std::ifstream file(candidate, std::ios::binary);
        char magic[2] = {};
        file.read(magic, 2);
        if (magic[0] == '#' && magic[1] == '!') {
            continue;
        }
        return candidate;
    }
    return {};
}

}  // namespace bench
