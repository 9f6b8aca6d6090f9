// A page that runs away is ended and reported once, and the desktop shows what it showed
// before the page: an endless script, a page that grows to gigabytes, and a renderer that dies.
// Real page program, real X server, the root window's wallpaper under the page.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "PageOnScreen.h"
#include "ProcessTree.h"

namespace page::test {
namespace {

// Blue, then 48 MiB more every half second, up to 3 GiB; a byte written in every page of
// memory makes it resident. Slowly enough that the page wants less than half a processor,
// also on a busy machine, so that it is its memory that ends it.
constexpr char kGrowingPage[] = R"HTML(<html><body style="background:#00f"><script>
const kept = [];
function grow() {
  if (kept.length >= 64) return;
  const more = new Uint8Array(48 << 20);
  for (let at = 0; at < more.length; at += 4096) more[at] = 1;
  kept.push(more);
  setTimeout(grow, 500);
}
requestAnimationFrame(() => requestAnimationFrame(grow));
</script></body></html>
)HTML";

class RunawayPageTest : public PageOnScreenTest {};

TEST_F(RunawayPageTest, AnEndlessScriptIsEnded) {
    const pid_t program = ShowOver(kRed, kEndlessPage);
    ExpectEndedAndReported(program, kRed, "exit status 4: the page kept a processor busy and was stopped");
}

TEST_F(RunawayPageTest, APageThatGrowsToGigabytesIsEnded) {
    const pid_t program = ShowOver(kRed, kGrowingPage);
    ExpectEndedAndReported(program, kRed, "exit status 5: the page took too much memory and was stopped");
}

TEST_F(RunawayPageTest, ARendererThatDiesEndsThePage) {
    const pid_t program = ShowOver(kRed, kQuietPage);
    // What the engine's zygotes forked (the page program's grandchildren, with the sandbox off
    // as here): the page's renderer. Killed as the system kills a process when memory runs out.
    int killed = 0;
    for (const Descendant& process : Descendants(program)) {
        if (process.depth == 2 && kill(process.pid, SIGKILL) == 0) ++killed;
    }
    ASSERT_GT(killed, 0);
    ExpectEndedAndReported(program, kRed, "exit status 3: the page's renderer crashed or was killed");
}

}  // namespace
}  // namespace page::test
