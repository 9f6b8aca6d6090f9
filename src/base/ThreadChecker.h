#pragma once

#include <thread>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace base {

// The thread an object belongs to, for the objects that live on one thread while workers run
// beside them: the lists and settings the UI thread owns, the owner's side of a worker. It
// belongs to the thread that constructs it. Check, put first in an operation, ends the program
// in debug builds (NDEBUG not defined) when the operation is called on another thread, with a
// message that names it, so the mistake shows in the first test that makes it; release builds
// check nothing. The class that holds one says in its header which of its operations any
// thread may call.
class ThreadChecker {
public:
    ThreadChecker() : m_owner(std::this_thread::get_id()) {}

    bool OnOwningThread() const { return std::this_thread::get_id() == m_owner; }

#if defined(__cpp_lib_source_location)
    void Check(std::source_location call = std::source_location::current()) const { CheckFor(call.function_name()); }
#else
    // The fuzzing compiler's library has no std::source_location; the builtin gives the bare
    // function name.
    void Check(const char* caller = __builtin_FUNCTION()) const { CheckFor(caller); }
#endif

private:
    void CheckFor(const char* caller) const {
#ifndef NDEBUG
        if (!OnOwningThread()) ReportOffOwningThread(caller);
#else
        (void)caller;
#endif
    }
    [[noreturn]] static void ReportOffOwningThread(const char* call);

    std::thread::id m_owner;
};

}  // namespace base
