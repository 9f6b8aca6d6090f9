#include "page/QuitTriggers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace page {

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // Nothing to do if the pipe is full: a quit is already on its way.
    [[maybe_unused]] ssize_t written = write(g_signalPipe[1], &byte, 1);
}

void QuitWhenReadable(int fd, QObject* parent, bool onlyAtEnd) {
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [notifier, fd, onlyAtEnd] {
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (onlyAtEnd && got > 0) {
            return;  // the owner has nothing to say yet; only its going counts
        }
        if (got < 0 && errno == EINTR) {
            return;
        }
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
}

}  // namespace

QuitTriggers::QuitTriggers(QObject* parent) {
    struct stat input {};
    if (fstat(STDIN_FILENO, &input) == 0 && S_ISFIFO(input.st_mode)) {
        QuitWhenReadable(STDIN_FILENO, parent, true);
    }
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            sigaction(signal, &action, nullptr);
        }
        QuitWhenReadable(g_signalPipe[0], parent, false);
    }
}

}  // namespace page
