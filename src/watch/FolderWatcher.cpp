/*
 * Turns a directory watch's reports into full-path folder changes and runs the watcher's thread.
 * Start opens the folder on the calling thread and hands the watch to WatchDirThread. That loop
 * attaches the watch so Stop can wake it, waits for batches and hands each over. After a failed
 * open or wait, it detaches and drops the watch, pauses and reopens. Stop and the loop share
 * m_stop and m_watch under m_mutex, and Attach refuses once a stop is set, so a Stop that lands
 * between a reopen and the next wait still ends the thread.
 */
#include "watch/FolderWatcher.h"

#include <memory>

#include "base/FileSystem.h"

namespace watch {

std::vector<FolderChange> ToFolderChanges(const std::string& folder, const std::vector<platform::DirectoryChange>& changes) {
    std::vector<FolderChange> result;
    result.reserve(changes.size());
    for (const platform::DirectoryChange& change : changes) {
        // A lost-events report keeps its action with an empty path, whatever name came with it, so
        // the batch still marks the gap.
        if (change.action == platform::ChangeAction::EventsLost) {
            result.push_back({change.action, ""});
        } else if (change.relativePath.find_first_of("\r\n") == std::string::npos) {
            result.push_back({change.action, base::JoinPath(folder, change.relativePath)});
        }
    }
    return result;
}

FolderWatcher::~FolderWatcher() {
    // Stop comes first: the loop leaves a wait or a pause only when stopped or refused, so joining
    // without it could wait indefinitely.
    Stop();
    Join();
}

// The folder is opened here, before the thread runs: a change made right after the watcher
// started is already seen. Only reopening after a failure happens on the thread.
bool FolderWatcher::Start(std::string folder, bool subtree, HandOver handOver) {
    m_owner.Check();
    // Copied into the thread's capture here, so a later SetRetryInterval on the UI thread never
    // touches the running loop.
    std::chrono::milliseconds retryInterval = m_retryInterval;
    std::shared_ptr<platform::DirectoryWatch> first;
    if (base::Result<std::unique_ptr<platform::DirectoryWatch>> opened = m_factory.Open(folder, subtree)) {
        first = std::move(opened.Value());
    }
    return m_thread.Start(
        [this, folder = std::move(folder), subtree, retryInterval, handOver = std::move(handOver), first]() mutable {
            WatchDirThread(folder, subtree, retryInterval, handOver, std::move(first));
        });
}

void FolderWatcher::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // Done under the lock, so the watch cannot be detached and destroyed between the check and
        // the call.
        if (m_watch != nullptr) m_watch->Stop();
    }
    m_stopRequested.notify_all();
}

bool FolderWatcher::Stopping() const {
    std::lock_guard lock(m_mutex);
    return m_stop;
}

void FolderWatcher::Join() {
    m_owner.Check();
    m_thread.Join();
}

bool FolderWatcher::IsRunning() const {
    m_owner.Check();
    return m_thread.IsRunning();
}

void FolderWatcher::SetRetryInterval(std::chrono::milliseconds interval) {
    m_owner.Check();
    m_retryInterval = interval;
}

bool FolderWatcher::Attach(platform::DirectoryWatch& watch) {
    std::lock_guard lock(m_mutex);
    // A Stop that came earlier found no watch to wake, so a wait started now would not end on it.
    if (m_stop) return false;
    m_watch = &watch;
    return true;
}

void FolderWatcher::Detach() {
    std::lock_guard lock(m_mutex);
    m_watch = nullptr;
}

void FolderWatcher::Pause(std::chrono::milliseconds interval) {
    std::unique_lock lock(m_mutex);
    // The predicate also ends the pause at once when the stop was set before waiting began.
    m_stopRequested.wait_for(lock, interval, [&] { return m_stop; });
}

void FolderWatcher::WatchDirThread(const std::string& folder, bool subtree, std::chrono::milliseconds retryInterval,
                                   const HandOver& handOver, std::shared_ptr<platform::DirectoryWatch> opened) {
    // A failed open at Start is a gap like any other. For example, with the default interval a
    // missing folder means a 3000 ms pause, a reopen, and a first hand-over of the lone EventsLost
    // record.
    bool missedChanges = opened == nullptr;
    // Start could not open the folder: the next attempt comes after the interval, as any retry.
    if (opened == nullptr) Pause(retryInterval);
    while (!Stopping()) {
        if (opened == nullptr) {
            base::Result<std::unique_ptr<platform::DirectoryWatch>> reopened = m_factory.Open(folder, subtree);
            if (!reopened) {
                missedChanges = true;
                Pause(retryInterval);
                continue;
            }
            opened = std::move(reopened.Value());
        }
        platform::DirectoryWatch& watch = *opened;
        if (!Attach(watch)) break;
        bool handedOver = true;
        if (missedChanges) {
            std::optional<bool> next = handOver({{platform::ChangeAction::EventsLost, ""}});
            handedOver = next.has_value();
            // An empty answer ends the watcher below; any answer also sets whether the next wait
            // covers subfolders.
            subtree = next.value_or(subtree);
            missedChanges = false;
        }
        while (handedOver) {
            base::Result<std::vector<platform::DirectoryChange>> batch = watch.Wait(subtree);
            if (!batch) {
                // A failed wait drops this watch; the folder is reopened after the interval and
                // the gap reported.
                missedChanges = true;
                break;
            }
            // The watch was stopped, so this batch is not handed over.
            if (watch.Stopped()) break;
            std::optional<bool> next = handOver(ToFolderChanges(folder, batch.Value()));
            handedOver = next.has_value();
            subtree = next.value_or(subtree);
        }
        // Detach precedes the reset, so Stop never reaches a destroyed watch.
        Detach();
        opened.reset();
        if (!handedOver) break;
        if (missedChanges) Pause(retryInterval);
    }
}

}  // namespace watch
