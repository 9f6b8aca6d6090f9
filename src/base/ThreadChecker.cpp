#include "base/ThreadChecker.h"

#include <cstdio>
#include <cstdlib>

namespace base {

void ThreadChecker::ReportOffOwningThread(const char* call) {
    std::fprintf(stderr, "tavolin: %s called off the thread that owns the object\n", call);
    std::fflush(stderr);
    std::abort();
}

}  // namespace base
