/*
 * Sets the sway background by sending one IPC run-command message over the socket named by
 * SWAYSOCK. SetWallpaper builds the command with SwayBackgroundCommand and hands it to Exchange.
 * Exchange connects, writes the framed message and reads the framed reply. ReadOutcome then reads
 * the JSON array of per-command results. Each call opens and closes its own connection.
 */
#include "platform/desktops/SwayDesktop.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/FileDescriptor.h"
#include "platform/desktops/SwayCommand.h"

namespace desktops {

namespace {

// Six bytes with no terminating zero, so sizeof gives 6; every message and reply begins with them.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
// The message type that runs the payload as sway commands.
constexpr std::uint32_t kRunCommand = 0;
constexpr int kReplyTimeoutSeconds = 5;

// Reads errno, so it must be called straight after the failing system call.
base::Error SocketError(const std::string& what) { return base::Error{"sway: " + what + ": " + std::strerror(errno)}; }

// Loops over partial sends until everything is written. MSG_NOSIGNAL turns a closed peer into an
// error rather than SIGPIPE. A send that fails or times out, or sends nothing, returns false.
bool WriteAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::send(socket, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// recv returns 0 when sway closes the connection before `size` bytes have come, and that counts as
// failure.
bool ReadAll(int socket, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::recv(socket, data, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

base::Result<std::string> Exchange(const std::string& socketPath, const std::string& command) {
    sockaddr_un address{};
    // sun_path must also hold the terminating zero, hence ≥.
    if (socketPath.size() >= sizeof address.sun_path) return base::Error{"sway: the socket path is too long"};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);

    base::FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.Valid()) return SocketError("cannot make a socket");
    timeval timeout{kReplyTimeoutSeconds, 0};
    // Bounds each send and receive to 5 s, so a stuck sway cannot hold the UI thread indefinitely.
    setsockopt(socket.Get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return SocketError("cannot connect to " + socketPath);
    }

    std::string message(kMagic, sizeof kMagic);
    // The payload length, then the type, each a 32-bit value in the machine's own byte order: a
    // 40-byte command sends 40 and 0.
    const std::uint32_t header[2] = {static_cast<std::uint32_t>(command.size()), kRunCommand};
    message.append(reinterpret_cast<const char*>(header), sizeof header);
    message += command;
    if (!WriteAll(socket.Get(), message.data(), message.size())) return SocketError("cannot send the command");

    // The reply header has the same 14-byte layout; only the magic and the length are used, and
    // the reply's type goes unchecked.
    char replyHeader[sizeof kMagic + sizeof header];
    if (!ReadAll(socket.Get(), replyHeader, sizeof replyHeader) ||
        std::memcmp(replyHeader, kMagic, sizeof kMagic) != 0) {
        return SocketError("no answer");
    }
    std::uint32_t replyLength = 0;
    std::memcpy(&replyLength, replyHeader + sizeof kMagic, sizeof replyLength);
    // Caps the length at 1 MiB before allocating.
    if (replyLength > (1u << 20)) return base::Error{"sway: an answer too long to be one"};
    std::string reply(replyLength, '\0');
    if (!ReadAll(socket.Get(), reply.data(), reply.size())) return SocketError("the answer was cut short");
    return reply;
}

// Every command of the reply succeeded, or the first reason sway gives.
base::Status ReadOutcome(const std::string& reply) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    // sway answers with one object per command; anything that is not a non-empty array is not
    // understood.
    if (!document.isArray() || document.array().isEmpty()) return base::Error{"sway: an answer not understood: " + reply};
    for (const QJsonValue& outcome : document.array()) {
        if (!outcome.toObject().value(QStringLiteral("success")).toBool()) {
            return base::Error{"sway refused the wallpaper: " +
                               outcome.toObject().value(QStringLiteral("error")).toString().toStdString()};
        }
    }
    return {};
}

}  // namespace

base::Status SwayDesktop::SetWallpaper(const std::string& path, platform::Placement placement) {
    const char* socketPath = std::getenv("SWAYSOCK");
    // Read anew on each call; an unset or empty SWAYSOCK fails before anything is built or sent.
    if (socketPath == nullptr || *socketPath == '\0') return base::Error{"sway: SWAYSOCK is not set"};
    base::Result<std::string> command = SwayBackgroundCommand(path, placement);
    if (!command) return command.GetError();
    base::Result<std::string> reply = Exchange(socketPath, command.Value());
    if (!reply) return reply.GetError();
    return ReadOutcome(reply.Value());
}

}  // namespace desktops
