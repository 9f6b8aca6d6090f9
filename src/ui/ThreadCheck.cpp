/*
 * Backs the debug thread checks: compares the loop's UI thread with the caller's thread, and
 * aborts with the call's name on stderr.
 */
#include "ui/ThreadCheck.h"

#include <cstdio>
#include <cstdlib>

#include "ui/Runtime.h"

namespace ui {

bool OnUiThread() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime == nullptr || runtime->Loop().IsUiThread();
}

void ReportOffUiThread(const char* call) {
    std::fprintf(stderr, "tavolin: %s called off the UI thread; only the UI thread may make this call\n", call);
    std::fflush(stderr);
    std::abort();
}

}  // namespace ui
