/*
 * Carries signals out of handler context through a pipe: the handler writes each signal's number
 * as one byte to the write end published in g_signalPipe, and the watch's thread polls the read
 * end beside an eventfd and hands each byte to heard. Start publishes the pipe before installing
 * handlers; the destructor restores the old handlers and unpublishes the pipe before it wakes and
 * joins the thread.
 */
#include "platform/session/SignalWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace session {

namespace {

// Where the handler writes; -1 while no watch lives. A lock-free atomic, so the handler may read it.
std::atomic<int> g_signalPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void WriteSignalToPipe(int signal) {
    // errno is put back because write may change it while the interrupted code is about to read
    // it.
    const int savedErrno = errno;
    const int fd = g_signalPipe.load();
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        // A full pipe already holds enough signals to wake the thread.
        ssize_t written = write(fd, &number, 1);
        (void)written;
    }
    errno = savedErrno;
}

base::Error SystemError(const char* what) { return base::Error{std::string(what) + ": " + std::strerror(errno)}; }

}  // namespace

base::Result<std::unique_ptr<SignalWatch>> SignalWatch::Start(const std::vector<int>& signalNumbers, Heard heard) {
    // The published pipe doubles as the one-watch check: a second Start while a watch lives is
    // refused.
    if (g_signalPipe.load() >= 0) return base::Error{"Signals are watched already"};
    int fds[2];
    // Nonblocking, so the handler never waits on a full pipe; close-on-exec keeps both ends out of
    // child programs.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return SystemError("Cannot make the signal pipe");
    const int stopFd = eventfd(0, EFD_CLOEXEC);
    if (stopFd < 0) {
        base::Error error = SystemError("Cannot make the signal watch's wake-up");
        close(fds[0]);
        close(fds[1]);
        return error;
    }
    std::unique_ptr<SignalWatch> watch(new SignalWatch(std::move(heard), fds[0], fds[1], stopFd));
    g_signalPipe.store(watch->m_writeFd);
    for (int signal : signalNumbers) {
        struct sigaction action {};
        action.sa_handler = WriteSignalToPipe;
        sigemptyset(&action.sa_mask);
        // Calls the signal interrupts in other threads go on instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        struct sigaction previous {};
        // On failure the watch is destroyed: its destructor restores the signals changed so far
        // and closes the descriptors, with no thread to join.
        if (sigaction(signal, &action, &previous) != 0) return SystemError("Cannot watch a signal");
        watch->m_previous.emplace_back(signal, previous);
    }
    watch->m_thread = std::thread([raw = watch.get()] { raw->Run(); });
    return watch;
}

SignalWatch::SignalWatch(Heard heard, int readFd, int writeFd, int stopFd)
    : m_heard(std::move(heard)), m_readFd(readFd), m_writeFd(writeFd), m_stopFd(stopFd) {}

SignalWatch::~SignalWatch() {
    for (const auto& [signal, previous] : m_previous) sigaction(signal, &previous, nullptr);
    g_signalPipe.store(-1);
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        ssize_t written = write(m_stopFd, &one, sizeof one);
        (void)written;
        m_thread.join();
    }
    close(m_stopFd);
    close(m_readFd);
    close(m_writeFd);
}

void SignalWatch::Run() {
    for (;;) {
        pollfd fds[2] = {{m_readFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if ((fds[1].revents & POLLIN) != 0) return;
        unsigned char numbers[64];
        // Each byte read is one signal, up to 64 per wakeup; a failed read gives a negative count
        // and hands over nothing.
        const ssize_t count = read(m_readFd, numbers, sizeof numbers);
        for (ssize_t i = 0; i < count; ++i) m_heard(numbers[i]);
    }
}

}  // namespace session
