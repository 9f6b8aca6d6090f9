#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "base/Result.h"

namespace session {

// The channel between the instances of the program that run on one settings file (the key):
// the first to claim the key holds a lock on a file named after it and listens on a Unix
// socket beside it; a later start finds the lock held and sends its request there instead of
// running. The kernel lets the lock go when its process ends, however it ends, so a crashed
// instance never blocks the next start, and the socket it left is replaced.
//
// A request is one line of text, a command word ("show"; the words are the caller's, see
// RequestWords.h), answered with one line: "ok" when the instance knows the word, "unknown"
// when it does not. Only the user who runs the instance reaches it: the folder is the user's
// alone, and the peer's user is checked.
//
// A listening channel hands each word to `heard` on a thread of its own, which answers whether
// the word is known. It stops listening and lets the key go when destroyed.
class InstanceChannel {
public:
    // Returns whether the word names a request; called on the channel's thread.
    using Heard = std::function<bool(std::string_view word)>;

    // The answer of the instance that holds the key.
    enum class Answer { Done, Unknown };

    // What a claim came to: this process holds the key and listens, or another process holds
    // it and has answered the request.
    struct Claim {
        std::unique_ptr<InstanceChannel> listening;  // null when the key was held elsewhere
        Answer answer = Answer::Done;                // what the holder answered, then
    };

    // The folder for the channels of the user: $XDG_RUNTIME_DIR/tavolin, or, where the session
    // gives no runtime folder, tavolin-UID in the temporary folder. Made with mode 0700;
    // refused when it is not a folder of the user's own that only the user may enter.
    static base::Result<std::string> UserFolder();

    // Claims `key` in `folder`: listens when nobody holds it, else sends `word` to the holder.
    // An instance that is just starting or just ending can hold the lock without listening;
    // the claim tries again until `patience` runs out, then fails.
    static base::Result<Claim> ClaimOrSend(const std::string& folder, const std::string& key, std::string_view word,
                                           Heard heard, std::chrono::milliseconds patience);

    // Sends `word` to the instance that holds `key`, if one runs: none when nobody holds the
    // key. Never claims the key. An instance that is starting is waited for as by ClaimOrSend.
    static base::Result<std::optional<Answer>> SendIfRunning(const std::string& folder, const std::string& key,
                                                             std::string_view word, std::chrono::milliseconds patience);

    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // The socket's path, for tests and messages.
    const std::string& SocketPath() const { return m_socketPath; }

    // The names of the lock file and the socket for a key: its hash, so any path fits.
    static std::string FileStem(const std::string& key);

private:
    InstanceChannel(int lockFd, int listenFd, int stopFd, std::string socketPath, Heard heard);
    void Run();
    void Serve(int client);

    int m_lockFd;
    int m_listenFd;
    int m_stopFd;
    std::string m_socketPath;
    Heard m_heard;
    std::thread m_thread;
};

}  // namespace session
