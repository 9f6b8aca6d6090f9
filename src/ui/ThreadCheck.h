#pragma once

#include <source_location>

namespace ui {

// The thread rules of the framework, checked in debug builds.
//
// Windows, their procedures, timers, the focus and the modal stack belong to the UI thread:
// the thread that made the Runtime. Other threads reach a window only through
// MessageLoop::Send and Post (ControlRef and Window::SendMessage/PostMessage go through them).
// A call that breaks the rule would race with the UI thread without any sign; in a debug build
// (NDEBUG not defined) it ends the program at once instead, with a message that names the
// call, so the mistake shows in the first test that makes it. Release builds check nothing.
//
// State another thread reads is marked where it is declared, with a comment that begins
// "Read by", names the threads ("the loader thread", "any thread") and, after a colon, says
// why that is safe: it is atomic, it is guarded by the mutex named there, or it is fixed
// before those threads start and not changed while they run. Everything else a window holds
// is the UI thread's alone.
#ifdef NDEBUG
inline constexpr bool kThreadChecks = false;
#else
inline constexpr bool kThreadChecks = true;
#endif

// True on the UI thread, and on any thread while no Runtime exists (no UI thread to compare).
bool OnUiThread();

// Ends the program: `call` was made on the wrong thread.
[[noreturn]] void ReportOffUiThread(const char* call);

// Put first in an operation that only the UI thread may run.
inline void CheckUiThread(std::source_location call = std::source_location::current()) {
    if constexpr (kThreadChecks) {
        if (!OnUiThread()) ReportOffUiThread(call.function_name());
    }
}

}  // namespace ui
