// The page program run as an ordinary user, the way users run it: the engine's sandbox is on
// (the page's renderer runs under a system call filter, in user, process and network
// namespaces of its own), and a runaway page is still ended. as-ordinary-user.sh runs this
// program as one when started as root.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "PageOnScreen.h"
#include "ProcessTree.h"

namespace page::test {
namespace {

class PageSandboxTest : public PageOnScreenTest {
protected:
    void SetUp() override {
        ASSERT_NE(geteuid(), 0u) << "the engine's sandbox never runs as root";
        ASSERT_EQ(std::getenv("QTWEBENGINE_DISABLE_SANDBOX"), nullptr);
        PageOnScreenTest::SetUp();
    }
};

TEST_F(PageSandboxTest, ThePageRunsInTheEnginesSandbox) {
    const pid_t program = ShowOver(kBlack, kQuietPage);
    int sandboxed = 0;
    for (const Descendant& process : Descendants(program)) {
        // 2: a seccomp filter on the process's system calls.
        if (StatusField(process.pid, "Seccomp") != "2") continue;
        ++sandboxed;
        EXPECT_EQ(StatusField(process.pid, "NoNewPrivs"), "1");
        for (const char* kind : {"user", "pid", "net"}) {
            EXPECT_NE(NamespaceOf(process.pid, kind), NamespaceOf(program, kind)) << kind;
        }
    }
    EXPECT_GT(sandboxed, 0) << "no process of the engine runs under a system call filter";
}

TEST_F(PageSandboxTest, AnEndlessScriptIsEndedInTheSandboxToo) {
    const pid_t program = ShowOver(kRed, kEndlessPage);
    ExpectEndedAndReported(program, kRed, "exit status 4: the page kept a processor busy and was stopped");
}

}  // namespace
}  // namespace page::test
