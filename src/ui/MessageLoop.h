#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "ui/Clock.h"
#include "ui/ThreadCheck.h"
#include "ui/Types.h"
#include "ui/ValueMessage.h"

namespace ui {

class View;
class Window;

// The one message loop of the UI thread: posted messages, messages sent from other threads,
// and timers, dispatched one at a time to the windows' procedures.
//
// Sent messages from other threads come first, then posted messages; a timer ticks only when
// both queues are empty, and a late timer ticks once, never several times in a row. Nested
// modal loops are just further calls of RunUntil on the same thread.
//
// A message may carry a value besides its two integers (SendValue, PostValue): how a worker
// hands what it made (the entries it read, a batch of changes) to the UI thread without
// sharing any state with it. The message and the type of its value are one ValueMessage, so
// the sender and the handler agree on the type at compile time. The queue owns the value until
// the target's procedure takes it with TakeValue; a message that is never delivered (its
// window went) takes its value with it.
//
// Owned by the Runtime; lives on the UI thread (the thread that constructed it). Send, Post,
// SendValue, PostValue, HasSentWaiting, Wake, Find and IsAlive may be called from any thread;
// everything else only on the UI thread (checked in debug builds, see ThreadCheck.h).
class MessageLoop {
public:
    MessageLoop(Clock& clock, View& view);
    ~MessageLoop();
    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;

    bool IsUiThread() const { return std::this_thread::get_id() == m_uiThread; }

    // Runs the window's procedure and returns its result. From another thread the message is
    // queued for the UI thread and the caller blocks until it was handled; it gets 0 at once
    // when the window is gone or goes before the message is handled.
    LRESULT Send(WindowHandle target, UINT message, WPARAM wParam, LPARAM lParam);
    // Queues the message and returns; false when the window is gone.
    bool Post(WindowHandle target, UINT message, WPARAM wParam, LPARAM lParam);
    // The message M with its value (wParam and lParam are 0). A value that is not delivered is
    // destroyed with the message.
    template <typename M>
    LRESULT SendValue(WindowHandle target, typename M::Value value) {
        return SendMessage({target, M::kMessage, 0, 0, std::make_unique<CarriedValue<M>>(std::move(value))});
    }
    template <typename M>
    bool PostValue(WindowHandle target, typename M::Value value) {
        return PostMessage({target, M::kMessage, 0, 0, std::make_unique<CarriedValue<M>>(std::move(value))});
    }

    // The value of the message M being handled, moved out: in the target's procedure, on the
    // UI thread. Nothing when the message being handled is not M or its value was taken.
    template <typename M>
    std::optional<typename M::Value> TakeValue() {
        CheckOwnThread();
        if (m_delivering == nullptr || m_delivering->message != M::kMessage || !m_delivering->value) {
            return std::nullopt;
        }
        // Only SendValue<M> and PostValue<M> give M's message number a value, so the value is M's.
        auto& carried = static_cast<CarriedValue<M>&>(*m_delivering->value);
        std::optional<typename M::Value> taken(std::move(carried.value));
        m_delivering->value.reset();
        return taken;
    }

    // (Re)starts the window's timer `id` with the period; a period of 0 ticks at every idle turn.
    void SetTimer(WindowHandle target, UINT_PTR id, unsigned milliseconds);
    bool KillTimer(WindowHandle target, UINT_PTR id);
    bool HasTimer(WindowHandle target, UINT_PTR id) const;
    // The period in milliseconds of a running timer.
    std::optional<unsigned> TimerPeriod(WindowHandle target, UINT_PTR id) const;

    // Dispatches until `done` returns true, waiting in the view when idle.
    void RunUntil(const std::function<bool()>& done);
    // Dispatches everything that is ready (messages and due timers) without waiting.
    // Returns the number of items dispatched.
    int RunUntilIdle();
    // Dispatches one ready item; false when nothing was ready.
    bool DispatchOne();

    // Handles only messages sent from other threads until `done` returns true, waiting for
    // them without running anything else: for joining a worker that may still send.
    void ServeSentUntil(const std::function<bool()>& done);

    // True while a message sent from another thread waits to be handled; any thread.
    bool HasSentWaiting() const;

    // Wakes a waiting UI thread; any thread.
    void Wake();

    // Window registry, used by Window; a handle never comes back once unregistered.
    WindowHandle Register(Window& window);
    void Unregister(WindowHandle handle);
    Window* Find(WindowHandle handle) const;
    bool IsAlive(WindowHandle handle) const;

private:
    struct Message {
        WindowHandle target = kNoWindow;
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        std::unique_ptr<Carried> value;
    };
    struct SentMessage {
        Message message;
        LRESULT result = 0;
        bool done = false;
    };
    struct Timer {
        WindowHandle target;
        UINT_PTR id;
        Duration period;
        TimePoint due;
    };

    LRESULT SendMessage(Message message);
    bool PostMessage(Message message);
    void CheckOwnThread(std::source_location call = std::source_location::current()) const {
        if constexpr (kThreadChecks) {
            if (!IsUiThread()) ReportOffUiThread(call.function_name());
        }
    }
    bool DispatchSent();
    bool DispatchPosted();
    bool FireDueTimer();
    std::optional<TimePoint> NextTimerDue() const;
    LRESULT Deliver(Message& message);
    void CompleteSent(SentMessage& sent, LRESULT result);

    Clock& m_clock;
    // Read by any thread (Wake wakes the view, IsUiThread compares the id): both fixed at
    // construction.
    View& m_view;
    std::thread::id m_uiThread;

    // Read by any thread: everything from here to m_closing, under m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_sentDone;
    std::condition_variable m_wakeUp;
    bool m_wakePending = false;
    std::deque<SentMessage*> m_sent;
    std::deque<Message> m_posted;
    std::unordered_map<WindowHandle, Window*> m_windows;
    WindowHandle m_nextHandle = 1;
    bool m_closing = false;

    std::vector<Timer> m_timers;  // UI thread only
    // The message whose procedure runs now; UI thread only.
    Message* m_delivering = nullptr;
};

}  // namespace ui
