#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DirectoryWatch.h"

namespace headless {

// Folder watches whose batches of changes the test hands in, in exactly the order it wants
// them seen. Thread-safe: the test delivers on its thread while the watcher waits on its own.
class ScriptedDirectoryWatchFactory final : public platform::DirectoryWatchFactory {
public:
    base::Result<std::unique_ptr<platform::DirectoryWatch>> Open(const std::string& folder) override;

    // Hands a batch to the watch on `folder`, now or when it is opened.
    void Deliver(const std::string& folder, std::vector<platform::DirectoryChange> batch);
    // The folders opened so far, in order.
    std::vector<std::string> OpenedFolders() const;

private:
    struct Channel {
        std::deque<std::vector<platform::DirectoryChange>> batches;
        bool stopped = false;
    };
    class Watch;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::shared_ptr<Channel>> m_channels;
    std::vector<std::string> m_opened;
};

}  // namespace headless
