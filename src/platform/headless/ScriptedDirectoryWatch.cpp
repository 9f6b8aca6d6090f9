/*
 * Scripted folder watches for tests. Each folder has a shared Channel queue of deliveries, created
 * by the first Open, Deliver or EndWatch that names it, so batches delivered before opening wait
 * there. A Watch blocks in Wait on the factory's single mutex and condition variable until its
 * channel holds a delivery or it is stopped. All counters, lists and each watch's stopped flag are
 * guarded by that one mutex, and every change notifies all waiters.
 */
#include "platform/headless/ScriptedDirectoryWatch.h"

namespace headless {

class ScriptedDirectoryWatchFactory::Watch final : public platform::DirectoryWatch {
public:
    Watch(ScriptedDirectoryWatchFactory& factory, std::shared_ptr<Channel> channel)
        : m_factory(factory), m_channel(std::move(channel)) {}

    base::Result<std::vector<platform::DirectoryChange>> Wait(bool subtree) override {
        std::unique_lock lock(m_factory.m_mutex);
        // The subtree flag and the waiting count are recorded before blocking, so Waiting() is
        // true while a watch sits here.
        m_factory.m_subtrees.push_back(subtree);
        ++m_factory.m_waiting;
        m_factory.m_changed.notify_all();
        m_factory.m_changed.wait(lock, [&] { return m_stopped || !m_channel->deliveries.empty(); });
        --m_factory.m_waiting;
        // A stop wins over pending deliveries: an empty batch is returned and queued ones stay.
        if (m_stopped) return std::vector<platform::DirectoryChange>{};
        Delivery delivery = std::move(m_channel->deliveries.front());
        m_channel->deliveries.pop_front();
        // Watches opened on the same folder share one channel, so each delivery goes to just one
        // of them.
        m_factory.m_changed.notify_all();
        // An end marker becomes an error, and any deliveries queued behind it remain for a later
        // Wait.
        if (delivery.endsWatch) return base::Error{"the watch has ended"};
        return std::move(delivery.batch);
    }

    void Stop() override {
        {
            std::lock_guard lock(m_factory.m_mutex);
            m_stopped = true;
        }
        m_factory.m_changed.notify_all();
    }

    bool Stopped() const override {
        std::lock_guard lock(m_factory.m_mutex);
        return m_stopped;
    }

private:
    ScriptedDirectoryWatchFactory& m_factory;
    std::shared_ptr<Channel> m_channel;
    bool m_stopped = false;  // guarded by the factory's mutex
};

std::shared_ptr<ScriptedDirectoryWatchFactory::Channel> ScriptedDirectoryWatchFactory::ChannelFor(
    const std::string& folder) {
    // The caller must hold m_mutex, because operator[] may insert into the map.
    auto& channel = m_channels[folder];
    if (!channel) channel = std::make_shared<Channel>();
    return channel;
}

base::Result<std::unique_ptr<platform::DirectoryWatch>> ScriptedDirectoryWatchFactory::Open(const std::string& folder,
                                                                                           bool subtree) {
    std::lock_guard lock(m_mutex);
    ++m_openAttempts;
    m_changed.notify_all();
    // A refused attempt is counted, but it is not added to m_opened or m_subtrees.
    if (m_refused.contains(folder)) return base::Error{"cannot open " + folder};
    m_opened.push_back(folder);
    m_subtrees.push_back(subtree);
    return std::unique_ptr<platform::DirectoryWatch>(std::make_unique<Watch>(*this, ChannelFor(folder)));
}

void ScriptedDirectoryWatchFactory::Deliver(const std::string& folder, std::vector<platform::DirectoryChange> batch) {
    {
        std::lock_guard lock(m_mutex);
        ChannelFor(folder)->deliveries.push_back({std::move(batch), false});
    }
    m_changed.notify_all();
}

void ScriptedDirectoryWatchFactory::EndWatch(const std::string& folder) {
    {
        std::lock_guard lock(m_mutex);
        ChannelFor(folder)->deliveries.push_back({{}, true});
    }
    m_changed.notify_all();
}

void ScriptedDirectoryWatchFactory::RefuseOpening(const std::string& folder, bool refused) {
    std::lock_guard lock(m_mutex);
    if (refused) {
        m_refused.insert(folder);
    } else {
        m_refused.erase(folder);
    }
}

std::vector<std::string> ScriptedDirectoryWatchFactory::OpenedFolders() const {
    std::lock_guard lock(m_mutex);
    return m_opened;
}

int ScriptedDirectoryWatchFactory::OpenAttempts() const {
    std::lock_guard lock(m_mutex);
    return m_openAttempts;
}

std::vector<bool> ScriptedDirectoryWatchFactory::Subtrees() const {
    std::lock_guard lock(m_mutex);
    return m_subtrees;
}

bool ScriptedDirectoryWatchFactory::Waiting() const {
    std::lock_guard lock(m_mutex);
    return m_waiting > 0;
}

size_t ScriptedDirectoryWatchFactory::Undelivered() const {
    std::lock_guard lock(m_mutex);
    size_t count = 0;
    // The sum covers every channel, including folders that were delivered to but never opened.
    for (const auto& [folder, channel] : m_channels) count += channel->deliveries.size();
    return count;
}

}  // namespace headless
