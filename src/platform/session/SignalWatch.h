#pragma once

#include <signal.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "base/Result.h"

namespace session {

// Hears signals, such as those a session sends its programs when it ends (SIGTERM, SIGHUP),
// and hands each to `heard` on a thread of the watch's own, where anything may be done: the
// signal handler itself only writes the signal's number into a pipe, the one thing a handler
// may safely do, and the thread reads it from there.
//
// While the watch lives, the signals no longer end the process by themselves; destroying it
// puts back what was there before and stops the thread. One watch at a time in a process.
// Created and destroyed on one thread.
class SignalWatch {
public:
    using Heard = std::function<void(int signal)>;

    static base::Result<std::unique_ptr<SignalWatch>> Start(const std::vector<int>& signalNumbers, Heard heard);

    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    SignalWatch(Heard heard, int readFd, int writeFd, int stopFd);
    void Run();

    Heard m_heard;
    int m_readFd;
    int m_writeFd;
    int m_stopFd;
    std::vector<std::pair<int, struct sigaction>> m_previous;
    std::thread m_thread;
};

}  // namespace session
