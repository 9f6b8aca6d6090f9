#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/DirectoryWatch.h"

namespace headless {

// Folder watches whose batches of changes the test hands in, in exactly the order it wants
// them seen. A folder can be made to refuse opening, and a watch to end with an error (the
// folder went away). Thread-safe: the test delivers on its thread while the watcher waits on
// its own.
class ScriptedDirectoryWatchFactory final : public platform::DirectoryWatchFactory {
public:
    base::Result<std::unique_ptr<platform::DirectoryWatch>> Open(const std::string& folder, bool subtree) override;

    // Hands a batch to the watch on `folder`, now or when it is opened.
    void Deliver(const std::string& folder, std::vector<platform::DirectoryChange> batch);
    // Ends the current watch on `folder`: its next Wait fails.
    void EndWatch(const std::string& folder);
    // While refused, opening `folder` fails.
    void RefuseOpening(const std::string& folder, bool refused);

    // The folders opened so far, in order.
    std::vector<std::string> OpenedFolders() const;
    // How many times opening was tried, refused ones included.
    int OpenAttempts() const;
    // The subtree switch of every Wait on any watch, in order (Open's first).
    std::vector<bool> Subtrees() const;
    // Whether a watch is blocked in Wait now.
    bool Waiting() const;
    // The batches delivered and not yet taken by a Wait.
    size_t Undelivered() const;

private:
    struct Delivery {
        std::vector<platform::DirectoryChange> batch;
        bool endsWatch = false;
    };
    struct Channel {
        std::deque<Delivery> deliveries;
    };
    class Watch;
    std::shared_ptr<Channel> ChannelFor(const std::string& folder);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::shared_ptr<Channel>> m_channels;
    std::set<std::string> m_refused;
    std::vector<std::string> m_opened;
    int m_openAttempts = 0;
    std::vector<bool> m_subtrees;
    int m_waiting = 0;
};

}  // namespace headless
