#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace ui {

// A worker thread the program starts. Join waits for it to end; called on the UI thread it
// keeps handling messages the worker sends meanwhile, so a worker blocked in SendMessage can
// finish instead of deadlocking the shutdown.
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts `body` on a new thread; false when one is still running or could not start.
    bool Start(std::function<void()> body);
    bool IsRunning() const;
    void Join();

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_finished;
};

}  // namespace ui
