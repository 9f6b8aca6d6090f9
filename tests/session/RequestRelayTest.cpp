// Requests reach the window as posted messages in the order they came, also those that came
// before the window listened.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestApp.h"
#include "TestDialogs.h"
#include "platform/session/RequestRelay.h"
#include "platform/session/RequestWords.h"

namespace {

using testing_support::kWorkerMessage;
using testing_support::RecordingDialog;
using testing_support::TestApp;

// A TestApp with a dialog held open in a modal run and no scripted actions, so that tests can pump
// messages to it. The destructor ends that run if the dialog still exists.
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

// The line RecordingDialog logs for a worker message: "worker " followed by the request's number.
const std::string kShow = "worker " + std::to_string(static_cast<int>(platform::Request::Show));
const std::string kQuit = "worker " + std::to_string(static_cast<int>(platform::Request::Quit));

TEST(RequestRelayTest, RequestsBeforeListeningWaitAndComeInOrder) {
    OpenDialog f;
    session::RequestRelay relay;
    relay.Deliver(platform::Request::Show);
    relay.Deliver(platform::Request::Quit);
    // Nothing reaches the dialog before Listen, because the relay holds the requests.
    f.app.Pump();
    EXPECT_TRUE(f.dialog.m_log.empty());

    // Listen posts the held requests in the order they were delivered.
    relay.Listen(f.dialog.Handle(), kWorkerMessage);
    f.app.Pump();
    EXPECT_EQ(f.dialog.m_log, (std::vector<std::string>{kShow, kQuit}));
}

TEST(RequestRelayTest, RequestsFromAnotherThreadArePostedToTheWindow) {
    OpenDialog f;
    session::RequestRelay relay;
    relay.Listen(f.dialog.Handle(), kWorkerMessage);
    std::thread other([&] { relay.Deliver(platform::Request::Quit); });
    // Deliver runs on the other thread and only posts; PumpUntil then waits for the message to
    // arrive.
    other.join();
    ASSERT_TRUE(f.app.PumpUntil([&] { return !f.dialog.m_log.empty(); }));
    EXPECT_EQ(f.dialog.m_log, std::vector<std::string>{kQuit});
}

TEST(RequestRelayTest, AClosedRelayDropsWhatComesLater) {
    OpenDialog f;
    session::RequestRelay relay;
    relay.Listen(f.dialog.Handle(), kWorkerMessage);
    relay.Close();
    // Once the relay is closed, a request is dropped instead of held, so even pumping shows
    // nothing.
    relay.Deliver(platform::Request::Quit);
    f.app.Pump();
    EXPECT_TRUE(f.dialog.m_log.empty());
}

TEST(RequestWordsTest, AWordStandsForOneRequestAndBack) {
    const std::pair<const char*, platform::Request> words[] = {
        {"show", platform::Request::Show},
        {"quit", platform::Request::Quit},
        {"next", platform::Request::Next},
        {"previous", platform::Request::Previous},
        {"toggle-timer", platform::Request::ToggleTimer},
        {"remove", platform::Request::Remove},
        {"remove-stop-timer", platform::Request::RemoveStopTimer},
    };
    for (const auto& [word, request] : words) {
        EXPECT_EQ(session::RequestOfWord(word), request) << word;
        EXPECT_EQ(session::WordOfRequest(request), word);
    }
    const char* notWords[] = {"", "Show", "show ", " show", "sh", "showw", "--next", "next\n", "remove-stop"};
    // Matching is exact: case, surrounding spaces, prefixes, extra letters, leading dashes and
    // newlines all fail.
    for (const char* word : notWords) EXPECT_FALSE(session::RequestOfWord(word)) << '"' << word << '"';
}

}  // namespace
