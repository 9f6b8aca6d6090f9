// Requests reach the window as posted messages in the order they came, also those that came
// before the window listened.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TestApp.h"
#include "TestDialogs.h"
#include "platform/session/RequestRelay.h"
#include "platform/session/RequestWords.h"

namespace {

using testing_support::kWorkerMessage;
using testing_support::RecordingDialog;
using testing_support::TestApp;

struct OpenDialog {
    TestApp app;
    RecordingDialog dialog;
    OpenDialog() {
        app.User().OnDialog(500, {}, 0);
        dialog.StartModal();
    }
    ~OpenDialog() {
        if (dialog.IsCreated()) dialog.FinishModalRun();
    }
};

const std::string kShow = "worker " + std::to_string(static_cast<int>(platform::Request::Show));
const std::string kQuit = "worker " + std::to_string(static_cast<int>(platform::Request::Quit));

TEST(RequestRelayTest, RequestsBeforeListeningWaitAndComeInOrder) {
    OpenDialog f;
    session::RequestRelay relay;
    relay.Deliver(platform::Request::Show);
    relay.Deliver(platform::Request::Quit);
    f.app.Pump();
    EXPECT_TRUE(f.dialog.m_log.empty());

    relay.Listen(f.dialog.Handle(), kWorkerMessage);
    f.app.Pump();
    EXPECT_EQ(f.dialog.m_log, (std::vector<std::string>{kShow, kQuit}));
}

TEST(RequestRelayTest, RequestsFromAnotherThreadArePostedToTheWindow) {
    OpenDialog f;
    session::RequestRelay relay;
    relay.Listen(f.dialog.Handle(), kWorkerMessage);
    std::thread other([&] { relay.Deliver(platform::Request::Quit); });
    other.join();
    ASSERT_TRUE(f.app.PumpUntil([&] { return !f.dialog.m_log.empty(); }));
    EXPECT_EQ(f.dialog.m_log, std::vector<std::string>{kQuit});
}

TEST(RequestRelayTest, AClosedRelayDropsWhatComesLater) {
    OpenDialog f;
    session::RequestRelay relay;
    relay.Listen(f.dialog.Handle(), kWorkerMessage);
    relay.Close();
    relay.Deliver(platform::Request::Quit);
    f.app.Pump();
    EXPECT_TRUE(f.dialog.m_log.empty());
}

TEST(RequestWordsTest, AWordStandsForOneRequestAndBack) {
    EXPECT_EQ(session::RequestOfWord("show"), platform::Request::Show);
    EXPECT_EQ(session::WordOfRequest(platform::Request::Show), "show");
    const char* notWords[] = {"", "Show", "show ", " show", "quit", "sh", "showw"};
    for (const char* word : notWords) EXPECT_FALSE(session::RequestOfWord(word)) << '"' << word << '"';
    EXPECT_FALSE(session::WordOfRequest(platform::Request::Quit)) << "the session's end has no word yet";
}

}  // namespace
