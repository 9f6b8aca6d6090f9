// A wallpaper asks nobody anything: dialogs, printing and permission requests are answered "no"
// at once, with no window over the desktop, and the page program ends cleanly whatever the page
// is asking when it is told to end. Real page program, real X server.
#include <gtest/gtest.h>

#include <thread>

#include "PageOnScreen.h"
#include "platform/page/PageProcess.h"

namespace page::test {
namespace {

using platform::Placement;

// Green when every question got "no" and the page went on; red when one got anything else.
constexpr char kAskingPage[] = R"HTML(<html><body style="background:#000"><script>
async function ask() {
  alert('Alert');
  const confirmed = confirm('Confirm?');
  const answer = prompt('Prompt?', 'yes');
  print();
  const notifications = await Notification.requestPermission();
  const place = await new Promise(done => navigator.geolocation.getCurrentPosition(
      () => done('granted'), () => done('denied')));
  const microphone = await navigator.mediaDevices.getUserMedia({audio: true}).then(
      () => 'granted', () => 'denied');
  const no = !confirmed && answer === null && notifications === 'denied' && place === 'denied' &&
             microphone === 'denied';
  document.body.style.background = no ? '#0f0' : '#f00';
}
requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(ask, 0)));
</script></body></html>
)HTML";

// Shows green, then asks without end.
constexpr char kNaggingPage[] = R"HTML(<html><body style="background:#0f0"><script>
requestAnimationFrame(() => requestAnimationFrame(() => setInterval(() => {
  alert('Alert');
  confirm('Confirm?');
  prompt('Prompt?');
}, 20)));
</script></body></html>
)HTML";

class PageDialogTest : public PageOnScreenTest {};

TEST_F(PageDialogTest, EveryQuestionIsAnsweredNoWithoutAWindow) {
    ASSERT_TRUE(m_desktop.SetWallpaper(WritePage("wall.html", kAskingPage), Placement::Tiled));
    ASSERT_TRUE(WaitUntil([&] { return !IsNear(CentrePixel(), kBlack); }))
        << "the page never answered itself";
    EXPECT_TRUE(IsNear(CentrePixel(), kGreen)) << "a question was answered other than \"no\"";
    // A dialog would be a second top-level window.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(MappedChildren().size(), 1u);
    EXPECT_TRUE(m_reports.Lines().empty());
}

TEST_F(PageDialogTest, ThePageProgramEndsCleanlyWhileThePageKeepsAsking) {
    const std::string page = WritePage("wall.html", kNaggingPage);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Started and ended as the program does it; Stop kills what has not ended in time.
        auto started = PageProcess::Start(TAVOLIN_PAGE_PROGRAM, page, nullptr);
        ASSERT_TRUE(started) << started.GetError().message;
        PageProcess& program = *started.Value();
        ASSERT_TRUE(WaitForCentre(kGreen)) << "the page never showed";
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_EQ(MappedChildren().size(), 1u) << "a dialog showed";
        program.Stop();
        ASSERT_TRUE(program.EndStatus());
        EXPECT_EQ(DescribeEnd(*program.EndStatus()), "exit status 0");
        ASSERT_TRUE(WaitForCentre(kBlack, std::chrono::seconds(10)));
    }
}

}  // namespace
}  // namespace page::test
