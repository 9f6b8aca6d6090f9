#include "platform/headless/ScriptedDirectoryWatch.h"

namespace headless {

class ScriptedDirectoryWatchFactory::Watch final : public platform::DirectoryWatch {
public:
    Watch(ScriptedDirectoryWatchFactory& factory, std::shared_ptr<Channel> channel)
        : m_factory(factory), m_channel(std::move(channel)) {}

    base::Result<std::vector<platform::DirectoryChange>> Wait(bool) override {
        std::unique_lock lock(m_factory.m_mutex);
        m_factory.m_changed.wait(lock, [&] { return m_channel->stopped || !m_channel->batches.empty(); });
        if (m_channel->stopped) return std::vector<platform::DirectoryChange>{};
        std::vector<platform::DirectoryChange> batch = std::move(m_channel->batches.front());
        m_channel->batches.pop_front();
        return batch;
    }

    void Stop() override {
        {
            std::lock_guard lock(m_factory.m_mutex);
            m_channel->stopped = true;
        }
        m_factory.m_changed.notify_all();
    }

    bool Stopped() const override {
        std::lock_guard lock(m_factory.m_mutex);
        return m_channel->stopped;
    }

private:
    ScriptedDirectoryWatchFactory& m_factory;
    std::shared_ptr<Channel> m_channel;
};

base::Result<std::unique_ptr<platform::DirectoryWatch>> ScriptedDirectoryWatchFactory::Open(const std::string& folder) {
    std::lock_guard lock(m_mutex);
    auto& channel = m_channels[folder];
    if (!channel) channel = std::make_shared<Channel>();
    channel->stopped = false;
    m_opened.push_back(folder);
    return std::unique_ptr<platform::DirectoryWatch>(std::make_unique<Watch>(*this, channel));
}

void ScriptedDirectoryWatchFactory::Deliver(const std::string& folder, std::vector<platform::DirectoryChange> batch) {
    {
        std::lock_guard lock(m_mutex);
        auto& channel = m_channels[folder];
        if (!channel) channel = std::make_shared<Channel>();
        channel->batches.push_back(std::move(batch));
    }
    m_changed.notify_all();
}

std::vector<std::string> ScriptedDirectoryWatchFactory::OpenedFolders() const {
    std::lock_guard lock(m_mutex);
    return m_opened;
}

}  // namespace headless
