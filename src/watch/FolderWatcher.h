#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/ThreadChecker.h"
#include "platform/DirectoryWatch.h"
#include "ui/WorkerThread.h"

namespace watch {

// One change in the wallpaper folder as the list takes it: what happened and the full path of
// the name it happened to (the folder joined with the name the watch reported). EventsLost
// carries no path: changes were missed and only reading the folder again tells them.
struct FolderChange {
    platform::ChangeAction action = platform::ChangeAction::Added;
    std::string path;
    friend bool operator==(const FolderChange&, const FolderChange&) = default;
};

// The reported names made full paths. A name holding a line break is left out: the list file
// keeps one path a line and could not hold it.
std::vector<FolderChange> ToFolderChanges(const std::string& folder, const std::vector<platform::DirectoryChange>& changes);

// The folder watcher: a thread of its own that opens the folder, waits for a batch of changes,
// hands the batch over and waits again, until it is stopped. It never touches the list: the
// hand-over gives each batch to the UI thread, which carries it out.
//
// When the folder cannot be opened, or the watch ends (the folder was deleted, moved away or
// its drive unmounted, or a wait failed), the watcher tries again after the retry interval,
// sleeping in between, so a folder that comes back is watched again. Changes made while it was
// not watched are unknown: the first hand-over after such a gap is a lone EventsLost record.
//
// Start, Join, SetRetryInterval, IsRunning and the destructor belong to the thread that made
// the watcher, the UI thread (checked; Join serves the messages the watcher sends meanwhile);
// Stop and Stopping may be called from any thread, the watcher's own included.
class FolderWatcher {
public:
    // Runs on the watcher's thread: hands the batch to the UI thread and returns whether the
    // next wait covers the subfolders, or nothing when the batch could not be handed over (the
    // window is going); the watcher then ends.
    using HandOver = std::function<std::optional<bool>(std::vector<FolderChange>)>;

    static constexpr std::chrono::milliseconds kRetryInterval{3000};

    explicit FolderWatcher(platform::DirectoryWatchFactory& factory) : m_factory(factory) {}
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // How long to wait before opening the folder again; takes effect at the next Start.
    void SetRetryInterval(std::chrono::milliseconds interval);

    // Starts watching `folder` once; false when it runs already or the thread could not start.
    bool Start(std::string folder, bool subtree, HandOver handOver);
    void Stop();
    bool Stopping() const;
    void Join();
    bool IsRunning() const;

private:
    // `opened`: the watch Start opened, or none when the folder could not be opened then.
    void WatchDirThread(const std::string& folder, bool subtree, std::chrono::milliseconds retryInterval,
                        const HandOver& handOver, std::shared_ptr<platform::DirectoryWatch> opened);
    // Makes the watch the one Stop wakes; false when a stop came first.
    bool Attach(platform::DirectoryWatch& watch);
    void Detach();
    // Sleeps for the interval or until stopped.
    void Pause(std::chrono::milliseconds interval);

    // Read by the watcher thread, which reopens the folder after a failure: fixed at construction.
    platform::DirectoryWatchFactory& m_factory;
    std::chrono::milliseconds m_retryInterval = kRetryInterval;
    ui::WorkerThread m_thread;
    base::ThreadChecker m_owner;

    // Read by the watcher thread and by Stop on any thread: the three below, under m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_stopRequested;
    bool m_stop = false;
    platform::DirectoryWatch* m_watch = nullptr;  // the watch being waited on, if any
};

}  // namespace watch
