/*
 * Runs the UI thread's dispatching. Other threads queue sent messages, which are pointers to
 * records on their own stacks, or posted messages under m_mutex and then wake the UI thread. The
 * UI thread takes one item at a time in DispatchOne's order and runs the window's procedure
 * through Deliver. A sender blocks on m_sentDone until CompleteSent, Unregister or the destructor
 * marks its record done. Timers sit in a vector touched only on the UI thread and tick once both
 * queues are empty. RunUntil and ServeSentUntil are the two waiting loops, and nested calls of
 * either share the same queues.
 */
#include "ui/MessageLoop.h"

#include <algorithm>
#include <utility>

#include "ui/Messages.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace ui {

MessageLoop::MessageLoop(Clock& clock, View& view)
    : m_clock(clock), m_view(view), m_uiThread(std::this_thread::get_id()) {}

MessageLoop::~MessageLoop() {
    // Release every worker still waiting for an answer: nobody will dispatch its message now.
    std::lock_guard lock(m_mutex);
    // m_closing makes any later Send return 0 and any later Post return false without queueing
    // anything.
    m_closing = true;
    for (SentMessage* sent : m_sent) {
        // A released sender returns its record's result, which is still 0.
        sent->done = true;
    }
    m_sent.clear();
    m_sentDone.notify_all();
}

WindowHandle MessageLoop::Register(Window& window) {
    CheckOwnThread();
    std::lock_guard lock(m_mutex);
    // Handles come from a counter that starts at 1 and only grows, which is why an unregistered
    // handle never comes back.
    WindowHandle handle = m_nextHandle++;
    m_windows.emplace(handle, &window);
    return handle;
}

void MessageLoop::Unregister(WindowHandle handle) {
    CheckOwnThread();
    std::lock_guard lock(m_mutex);
    m_windows.erase(handle);
    // Senders waiting on the window get 0 now rather than never.
    auto gone = [handle](SentMessage* sent) { return sent->message.target == handle; };
    for (SentMessage* sent : m_sent) {
        // Matching records are marked done before they leave the queue; their senders wake once
        // the lock is released and return 0.
        if (gone(sent)) sent->done = true;
    }
    std::erase_if(m_sent, gone);
    m_sentDone.notify_all();
    // The window's timers are removed too, so they no longer compete in FireDueTimer's choice of
    // the earliest timer.
    std::erase_if(m_timers, [handle](const Timer& t) { return t.target == handle; });
}

Window* MessageLoop::Find(WindowHandle handle) const {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(handle);
    return it == m_windows.end() ? nullptr : it->second;
}

bool MessageLoop::IsAlive(WindowHandle handle) const { return Find(handle) != nullptr; }

LRESULT MessageLoop::Send(WindowHandle target, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage({target, message, wParam, lParam, {}});
}

bool MessageLoop::Post(WindowHandle target, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessage({target, message, wParam, lParam, {}});
}

LRESULT MessageLoop::SendMessage(Message message) {
    // On the UI thread the procedure runs at once, because queueing and waiting here would block
    // the only thread that serves the queue.
    if (IsUiThread()) {
        return Deliver(message);
    }
    // The record lives on this stack; the pointer pushed into m_sent stays valid because this call
    // does not return until done is set.
    SentMessage sent{std::move(message)};
    {
        std::unique_lock lock(m_mutex);
        // The check happens under the same lock as the push, so Unregister and the destructor
        // either see this record and release it, or the call returns 0 here.
        if (m_closing || !m_windows.contains(sent.message.target)) return 0;
        m_sent.push_back(&sent);
    }
    // Wake takes m_mutex itself, so it runs between the two locked sections.
    Wake();
    std::unique_lock lock(m_mutex);
    // The wait ends through CompleteSent, Unregister or the destructor; result stays 0 unless
    // CompleteSent ran.
    m_sentDone.wait(lock, [&] { return sent.done; });
    return sent.result;
}

bool MessageLoop::PostMessage(Message message) {
    {
        std::lock_guard lock(m_mutex);
        if (m_closing || !m_windows.contains(message.target)) return false;
        m_posted.push_back(std::move(message));
    }
    // A post made on the UI thread needs no wake, since that thread reaches the queue on its next
    // dispatch turn.
    if (!IsUiThread()) Wake();
    return true;
}

bool MessageLoop::HasSentWaiting() const {
    std::lock_guard lock(m_mutex);
    return !m_sent.empty();
}

void MessageLoop::Wake() {
    {
        std::lock_guard lock(m_mutex);
        // The flag lets a wake given before ServeSentUntil starts waiting still end that wait; the
        // view is woken too, for RunUntil, which waits there.
        m_wakePending = true;
    }
    m_wakeUp.notify_all();
    m_view.Wake();
}

void MessageLoop::ServeSentUntil(const std::function<bool()>& done) {
    CheckOwnThread();
    while (!done()) {
        // Only the sent queue is served here; posted messages and timers wait until a normal loop
        // runs again.
        if (DispatchSent()) continue;
        std::unique_lock lock(m_mutex);
        m_wakeUp.wait(lock, [&] { return m_wakePending || !m_sent.empty(); });
        // The flag is cleared after each wake, so the next wait blocks until a new Wake or sent
        // message.
        m_wakePending = false;
    }
}

void MessageLoop::SetTimer(WindowHandle target, UINT_PTR id, unsigned milliseconds) {
    CheckOwnThread();
    Duration period = std::chrono::milliseconds(milliseconds);
    TimePoint due = m_clock.Now() + period;
    // A timer with the same target and id is restarted in place rather than duplicated; for
    // example, a 100 ms period set at time 5000 is next due at 5100.
    for (Timer& timer : m_timers) {
        if (timer.target == target && timer.id == id) {
            timer.period = period;
            timer.due = due;
            return;
        }
    }
    m_timers.push_back({target, id, period, due});
}

bool MessageLoop::KillTimer(WindowHandle target, UINT_PTR id) {
    CheckOwnThread();
    return std::erase_if(m_timers, [&](const Timer& t) { return t.target == target && t.id == id; }) > 0;
}

bool MessageLoop::HasTimer(WindowHandle target, UINT_PTR id) const {
    return TimerPeriod(target, id).has_value();
}

std::optional<unsigned> MessageLoop::TimerPeriod(WindowHandle target, UINT_PTR id) const {
    CheckOwnThread();
    for (const Timer& timer : m_timers) {
        if (timer.target == target && timer.id == id) {
            // The stored Duration is turned back into whole milliseconds.
            return static_cast<unsigned>(
                std::chrono::duration_cast<std::chrono::milliseconds>(timer.period).count());
        }
    }
    return std::nullopt;
}

LRESULT MessageLoop::Deliver(Message& message) {
    CheckOwnThread();
    Window* window = Find(message.target);
    if (window == nullptr) return 0;
    // A procedure may run a nested loop that delivers other messages: each sees its own value.
    struct Delivering {
        Message*& current;
        Message* outer;
        ~Delivering() { current = outer; }
    } delivering{m_delivering, std::exchange(m_delivering, &message)};
    return window->WindowProc(message.message, message.wParam, message.lParam);
}

void MessageLoop::CompleteSent(SentMessage& sent, LRESULT result) {
    std::lock_guard lock(m_mutex);
    // Result and done are set under the lock the waiter's predicate reads them under, so done is
    // never seen without its result.
    sent.result = result;
    sent.done = true;
    m_sentDone.notify_all();
}

bool MessageLoop::DispatchSent() {
    SentMessage* sent = nullptr;
    {
        // The record is popped under the lock but delivered outside it, because the procedure may
        // itself Send, Post or Find, which take m_mutex again.
        std::lock_guard lock(m_mutex);
        if (m_sent.empty()) return false;
        sent = m_sent.front();
        m_sent.pop_front();
    }
    // The sender stays blocked, so `sent` lives until CompleteSent; if the window goes while
    // its procedure runs, Unregister no longer sees this message and we complete it here.
    LRESULT result = Deliver(sent->message);
    CompleteSent(*sent, result);
    return true;
}

bool MessageLoop::DispatchPosted() {
    Message message;
    {
        std::lock_guard lock(m_mutex);
        if (m_posted.empty()) return false;
        // Moved out, so a carried value the procedure does not take is destroyed with this local
        // message after delivery.
        message = std::move(m_posted.front());
        m_posted.pop_front();
    }
    Deliver(message);
    return true;
}

bool MessageLoop::FireDueTimer() {
    TimePoint now = m_clock.Now();
    // The earliest due timer is chosen, so with several overdue timers only one ticks per call, in
    // order of due time.
    auto due = std::min_element(m_timers.begin(), m_timers.end(),
                                [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (due == m_timers.end() || due->due > now) return false;
    // The next tick counts from now, so a late timer never delivers a burst of ticks.
    due->due = now + due->period;
    // For example, a 100 ms timer due at 1000 and fired at 1350 is next due at 1450: one tick, not
    // four. wParam carries the id, as MapTimer reads it.
    Message tick{due->target, WM_TIMER, due->id, 0, {}};
    Deliver(tick);
    return true;
}

std::optional<TimePoint> MessageLoop::NextTimerDue() const {
    std::optional<TimePoint> next;
    for (const Timer& timer : m_timers) {
        // With no timers the result stays empty, so the view waits without a deadline.
        if (!next || timer.due < *next) next = timer.due;
    }
    return next;
}

bool MessageLoop::DispatchOne() {
    CheckOwnThread();
    // Short-circuiting runs at most one item per call: sent messages before posted ones, posted
    // before timers.
    return DispatchSent() || DispatchPosted() || FireDueTimer();
}

int MessageLoop::RunUntilIdle() {
    CheckOwnThread();
    int count = 0;
    while (DispatchOne()) ++count;
    return count;
}

void MessageLoop::RunUntil(const std::function<bool()>& done) {
    CheckOwnThread();
    // Real time, whatever clock the timers run on: this is about keeping the screen alive.
    constexpr auto kPollEvery = std::chrono::milliseconds(15);
    auto lastPoll = std::chrono::steady_clock::now();
    while (!done()) {
        if (!DispatchOne()) {
            // When idle, the loop waits in the view until an event arrives or the earliest timer
            // falls due.
            m_view.WaitForEvents(NextTimerDue());
            lastPoll = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastPoll > kPollEvery) {
            m_view.PollEvents();
            lastPoll = std::chrono::steady_clock::now();
        }
    }
}

}  // namespace ui
