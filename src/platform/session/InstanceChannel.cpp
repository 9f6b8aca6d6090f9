#include "platform/session/InstanceChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/FileDescriptor.h"

namespace session {

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for any command word; a line longer than this is no request.
constexpr std::size_t kLongestLine = 256;
// How long a client that connected may take to say its word.
constexpr std::chrono::milliseconds kClientPatience{1000};
constexpr std::chrono::milliseconds kRetryPause{50};

base::Error SystemError(const std::string& what) { return base::Error{what + ": " + std::strerror(errno)}; }

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool MakeUnixAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int Milliseconds(std::chrono::milliseconds duration) {
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(duration.count(), 0));
}

// Reads up to the first line end within `patience`; none when the peer says no whole line in
// time, closes first, or says too much.
std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds patience) {
    const Clock::time_point deadline = Clock::now() + patience;
    std::string line;
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const int ready = poll(&readable, 1, Milliseconds(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char buffer[kLongestLine];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::nullopt;
        line.append(buffer, static_cast<std::size_t>(count));
        if (const std::size_t end = line.find('\n'); end != std::string::npos) return line.substr(0, end);
        if (line.size() > kLongestLine) return std::nullopt;
    }
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // MSG_NOSIGNAL: a peer that went away is an error here, not a SIGPIPE that ends us.
        const ssize_t count = send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// The holder's answer to `word`; none when nobody listens on the socket (yet, or any more);
// an error when someone listens but does not answer properly.
base::Result<std::optional<InstanceChannel::Answer>> TrySend(const std::string& socketPath, std::string_view word,
                                                              std::chrono::milliseconds patience) {
    sockaddr_un address;
    if (!MakeUnixAddress(socketPath, address)) return base::Error{"The channel's path is too long: " + socketPath};
    base::FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) return SystemError("Cannot make a socket");
    if (connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno == ECONNREFUSED || errno == ENOENT) return std::optional<InstanceChannel::Answer>();
        return SystemError("Cannot reach the running instance at " + socketPath);
    }
    if (!WriteAll(fd.Get(), std::string(word) + "\n")) return SystemError("Cannot ask the running instance");
    std::optional<std::string> reply = ReadLine(fd.Get(), patience);
    if (reply == "ok") return std::optional(InstanceChannel::Answer::Done);
    if (reply == "unknown") return std::optional(InstanceChannel::Answer::Unknown);
    return base::Error{"The running instance at " + socketPath + " does not answer"};
}

// A socket listening at the path, which is replaced: only the lock's holder calls this.
base::Result<int> ListenAt(const std::string& socketPath) {
    sockaddr_un address;
    if (!MakeUnixAddress(socketPath, address)) return base::Error{"The channel's path is too long: " + socketPath};
    base::FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) return SystemError("Cannot make a socket");
    unlink(socketPath.c_str());
    if (bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return SystemError("Cannot listen at " + socketPath);
    }
    if (listen(fd.Get(), 8) != 0) return SystemError("Cannot listen at " + socketPath);
    return fd.Release();
}

// The lock file and the socket of a key.
struct ChannelFiles {
    std::string lock;
    std::string socket;
};

// One try to hand the word to the instance that holds the lock: its answer; none while it
// does not listen yet (a moment has then passed before the caller looks again); an error once
// `deadline` has passed without an answer.
base::Result<std::optional<InstanceChannel::Answer>> TrySendBefore(const ChannelFiles& files, std::string_view word,
                                                                  Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    base::Result<std::optional<InstanceChannel::Answer>> sent = TrySend(files.socket, word, std::max(left, kRetryPause));
    if (!sent || sent.Value()) return sent;
    if (Clock::now() >= deadline) {
        return base::Error{"Another instance holds " + files.lock + " but does not listen at " + files.socket};
    }
    std::this_thread::sleep_for(kRetryPause);
    return std::optional<InstanceChannel::Answer>();
}

ChannelFiles FilesOf(const std::string& folder, const std::string& key) {
    const std::string stem = InstanceChannel::FileStem(key);
    return {folder + "/" + stem + ".lock", folder + "/" + stem + ".socket"};
}

}  // namespace

std::string InstanceChannel::FileStem(const std::string& key) {
    // FNV-1a, 64 bits: the same key gives the same name in every run and on every machine.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : key) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

base::Result<std::string> InstanceChannel::UserFolder() {
    std::string runtime = Variable("XDG_RUNTIME_DIR");
    std::string folder;
    if (!runtime.empty() && runtime[0] == '/') {
        folder = runtime + "/tavolin";
    } else {
        std::string temporary = Variable("TMPDIR");
        if (temporary.empty() || temporary[0] != '/') temporary = "/tmp";
        folder = temporary + "/tavolin-" + std::to_string(getuid());
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return SystemError("Cannot make " + folder);
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0) return SystemError("Cannot look at " + folder);
    if (!S_ISDIR(status.st_mode) || status.st_uid != getuid() || (status.st_mode & 077) != 0) {
        return base::Error{folder + " is not a folder of the user's own that only the user may enter"};
    }
    return folder;
}

base::Result<InstanceChannel::Claim> InstanceChannel::ClaimOrSend(const std::string& folder, const std::string& key,
                                                                  std::string_view word, Heard heard,
                                                                  std::chrono::milliseconds patience) {
    const ChannelFiles files = FilesOf(folder, key);
    const Clock::time_point deadline = Clock::now() + patience;
    for (;;) {
        base::FileDescriptor lock(open(files.lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (!lock.Valid()) return SystemError("Cannot open " + files.lock);
        if (flock(lock.Get(), LOCK_EX | LOCK_NB) == 0) {
            base::Result<int> listening = ListenAt(files.socket);
            if (!listening) return listening.GetError();
            const int stopFd = eventfd(0, EFD_CLOEXEC);
            if (stopFd < 0) {
                close(listening.Value());
                return SystemError("Cannot make the channel's wake-up");
            }
            std::unique_ptr<InstanceChannel> channel(
                new InstanceChannel(lock.Release(), listening.Value(), stopFd, files.socket, std::move(heard)));
            channel->m_thread = std::thread([raw = channel.get()] { raw->Run(); });
            return Claim{std::move(channel), Answer::Done};
        }
        if (errno != EWOULDBLOCK) return SystemError("Cannot lock " + files.lock);
        base::Result<std::optional<Answer>> sent = TrySendBefore(files, word, deadline);
        if (!sent) return sent.GetError();
        if (sent.Value()) return Claim{nullptr, *sent.Value()};
    }
}

base::Result<std::optional<InstanceChannel::Answer>> InstanceChannel::SendIfRunning(
    const std::string& folder, const std::string& key, std::string_view word, std::chrono::milliseconds patience) {
    const ChannelFiles files = FilesOf(folder, key);
    const Clock::time_point deadline = Clock::now() + patience;
    for (;;) {
        base::FileDescriptor lock(open(files.lock.c_str(), O_RDONLY | O_CLOEXEC));
        if (!lock.Valid()) {
            if (errno == ENOENT) return std::optional<Answer>();
            return SystemError("Cannot open " + files.lock);
        }
        // A shared lock is refused only while an instance holds the key; taking it for a moment
        // makes a start at the same moment wait, as it waits for a starting instance.
        if (flock(lock.Get(), LOCK_SH | LOCK_NB) == 0) return std::optional<Answer>();
        if (errno != EWOULDBLOCK) return SystemError("Cannot lock " + files.lock);
        base::Result<std::optional<Answer>> sent = TrySendBefore(files, word, deadline);
        if (!sent || sent.Value()) return sent;
    }
}

InstanceChannel::InstanceChannel(int lockFd, int listenFd, int stopFd, std::string socketPath, Heard heard)
    : m_lockFd(lockFd), m_listenFd(listenFd), m_stopFd(stopFd), m_socketPath(std::move(socketPath)),
      m_heard(std::move(heard)) {}

InstanceChannel::~InstanceChannel() {
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        ssize_t written = write(m_stopFd, &one, sizeof one);
        (void)written;
        m_thread.join();
    }
    close(m_listenFd);
    close(m_stopFd);
    // Gone before the lock goes, so the next holder never finds our socket listening.
    unlink(m_socketPath.c_str());
    close(m_lockFd);
}

void InstanceChannel::Run() {
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if ((fds[1].revents & POLLIN) != 0) return;
        base::FileDescriptor client(accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC));
        if (client.Valid()) Serve(client.Get());
    }
}

void InstanceChannel::Serve(int client) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()) return;
    std::optional<std::string> word = ReadLine(client, kClientPatience);
    if (!word) return;
    WriteAll(client, m_heard(*word) ? "ok\n" : "unknown\n");
}

}  // namespace session
