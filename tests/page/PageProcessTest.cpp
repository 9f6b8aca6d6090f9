// The page program's process as the program holds it: how it ended, asked to or not, and that
// end in words. With the stand-in page program.
#include "platform/page/PageProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include <chrono>
#include <thread>

#include "TempDir.h"

namespace page {
namespace {

// The end status is empty while the program runs and is filled once it has ended. Stopping the
// quiet page ends it with exit status 0, and the "crash" page ends it by a signal.
TEST(PageProcessTest, TheEndStatusSaysHowTheProgramEnded) {
    testing_support::TempDir dir;
    dir.Write("quiet.html", "<html></html>");
    dir.Write("crashing.html", "crash");
    auto quiet = PageProcess::Start(TAVOLIN_STAND_IN_PAGE_PROGRAM, dir.File("quiet.html"), nullptr);
    ASSERT_TRUE(quiet);
    EXPECT_FALSE(quiet.Value()->EndStatus());
    quiet.Value()->Stop();
    ASSERT_TRUE(quiet.Value()->EndStatus());
    EXPECT_EQ(DescribeEnd(*quiet.Value()->EndStatus()), "exit status 0");

    auto crashing = PageProcess::Start(TAVOLIN_STAND_IN_PAGE_PROGRAM, dir.File("crashing.html"),
                                       [](const std::string&) {});
    ASSERT_TRUE(crashing);
    // The crash comes on its own time, so the test polls every 20 ms, and the 20 s limit keeps a
    // page that never ends from holding up the suite.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!crashing.Value()->HasEnded() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(crashing.Value()->EndStatus());
    EXPECT_TRUE(WIFSIGNALED(*crashing.Value()->EndStatus()));
}

// W_EXITCODE builds raw wait statuses, so no process is needed. Exit codes 3, 4 and 5 get the page
// program's explanation, and the others are told bare. A signal is told with its number and name.
TEST(PageProcessTest, AnEndIsToldInWordsWithThePageProgramsOwnStatuses) {
    const struct {
        int waitStatus;
        const char* words;
    } cases[] = {
        {W_EXITCODE(0, 0), "exit status 0"},
        {W_EXITCODE(1, 0), "exit status 1"},
        {W_EXITCODE(3, 0), "exit status 3: the page's renderer crashed or was killed"},
        {W_EXITCODE(4, 0), "exit status 4: the page kept a processor busy and was stopped"},
        {W_EXITCODE(5, 0), "exit status 5: the page took too much memory and was stopped"},
        {W_EXITCODE(6, 0), "exit status 6"},
        {W_EXITCODE(0, SIGKILL), "signal 9 (Killed)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescribeEnd(c.waitStatus), c.words);
    }
}

}  // namespace
}  // namespace page
