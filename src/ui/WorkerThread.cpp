/*
 * Runs one body on a std::thread and lets the UI thread wait for it without deadlock. The worker
 * sets a shared finished flag and then wakes the UI loop. Join on the UI thread serves sent
 * messages until the flag is set, and only then joins.
 */
#include "ui/WorkerThread.h"

#include <system_error>

#include "ui/Runtime.h"

namespace ui {

WorkerThread::~WorkerThread() { Join(); }

bool WorkerThread::Start(std::function<void()> body) {
    if (m_thread.joinable()) return false;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    bool wakeUi = Runtime::Exists();
    MessageLoop* loop = wakeUi ? &Runtime::Current().Loop() : nullptr;
    try {
        m_thread = std::thread([body = std::move(body), finished, loop] {
            body();
            finished->store(true);
            if (loop != nullptr) loop->Wake();
        });
    } catch (const std::system_error&) {
        return false;
    }
    m_finished = std::move(finished);
    return true;
}

bool WorkerThread::IsRunning() const { return m_thread.joinable() && !m_finished->load(); }

void WorkerThread::Join() {
    if (!m_thread.joinable()) return;
    if (Runtime::Exists() && Runtime::Current().Loop().IsUiThread()) {
        auto finished = m_finished;
        Runtime::Current().Loop().ServeSentUntil([&] { return finished->load(); });
    }
    m_thread.join();
}

}  // namespace ui

