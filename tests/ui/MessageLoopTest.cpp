/*
 * Tests the rules of the UI message loop, with each test checking one rule. A send from another
 * thread blocks until the UI thread handles it, or returns 0 if the window is destroyed first.
 * Sent messages are dispatched before posted ones, timers tick only when idle and do not pile up,
 * and a message box's modal loop keeps timers and sends going. Typed values ride with their
 * message and are taken once, by hand in ValueDialog or through a MessageMap in MappedValueDialog.
 * The test dialogs answer kWorkerMessage with twice its wParam, as 21→42, 4→8 and 3→6 show.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "TestApp.h"
#include "TestDialogs.h"
#include "ui/MessageBox.h"
#include "ui/MessageMap.h"
#include "ui/WorkerThread.h"

namespace {

using namespace std::chrono_literals;
using testing_support::kWorkerMessage;
using testing_support::RecordingDialog;
using testing_support::TestApp;
namespace act = headless::act;

// Three consecutive ids, one for each value type, so a value is looked up by its own message's
// type.
constexpr ui::UINT kValueMessage = 0x2410;
using TextMessage = ui::ValueMessage<kValueMessage, std::string>;
using NumberMessage = ui::ValueMessage<kValueMessage + 1, int>;
using SharedTextMessage = ui::ValueMessage<kValueMessage + 2, std::shared_ptr<std::string>>;

// Takes the string a TextMessage carries and logs it; answers with its length, or -1 without one.
class ValueDialog : public RecordingDialog {
protected:
    bool ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) override {
        if (message != kValueMessage) return RecordingDialog::ProcessMessageMap(message, wParam, lParam, result);
        ui::MessageLoop& loop = ui::Runtime::Current().Loop();
        // While a TextMessage is handled, asking for a NumberMessage value must return nothing,
        // because values are kept per message type.
        EXPECT_FALSE(loop.TakeValue<NumberMessage>()) << "another message's value is not taken";
        std::optional<std::string> text = loop.TakeValue<TextMessage>();
        EXPECT_FALSE(loop.TakeValue<TextMessage>()) << "a value is taken once";
        m_log.push_back(text ? "value " + *text : "no value");
        // The answer is the byte length of the string, so the sender can compare it with
        // std::string::size. -1 marks a message that arrived without a value.
        result = text ? static_cast<ui::LRESULT>(text->size()) : -1;
        return true;
    }
};

// The same through its message map: the handler is given the value itself.
class MappedValueDialog : public RecordingDialog {
public:
    ui::LRESULT OnNumber(int number) {
        m_log.push_back("number " + std::to_string(number));
        return number * 2;
    }

protected:
    bool ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) override {
        // The map is static, so it is built once and shared by every MappedValueDialog.
        // MapValueMessage hands the carried int to OnNumber, and OnNumber's return becomes the
        // result.
        static const ui::MessageMap<MappedValueDialog> map{
            ui::MapValueMessage<NumberMessage>(&MappedValueDialog::OnNumber),
        };
        // Anything the map does not dispatch falls through to the base dialog.
        return map.Dispatch(*this, message, wParam, lParam, result) ||
               RecordingDialog::ProcessMessageMap(message, wParam, lParam, result);
    }
};

// Keeps a dialog open for a test. The destructor finishes the run only if the dialog is still
// created, since a test may already have ended it.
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

TEST(MessageLoop, CrossThreadSendBlocksUntilHandledAndReturnsTheResult) {
    OpenDialog f;
    std::atomic<ui::LRESULT> result{-1};
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        result = f.dialog.SendMessage(kWorkerMessage, 21, 0);
        returned = true;
    });
    // Nothing is pumped during this wait, so the worker must still be blocked inside SendMessage.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(returned) << "the sender waits while the UI thread has not handled the message";
    // The sent message is dispatched on this thread only while PumpUntil pumps, and PumpUntil
    // stops once the worker has returned.
    ASSERT_TRUE(f.app.PumpUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(f.dialog.m_log, (std::vector<std::string>{"worker 21"}));
}

TEST(MessageLoop, SendToAWindowThatGoesMeanwhileReturnsZero) {
    TestApp app;
    app.User().OnDialog(500, {});
    auto dialog = std::make_unique<RecordingDialog>();
    dialog->StartModal();
    ui::WindowHandle handle = dialog->Handle();
    std::atomic<ui::LRESULT> result{-1};
    // The worker sends while this thread never pumps, so the only way the send can end is the
    // window going away.
    std::thread worker([&] { result = app.Runtime().Loop().Send(handle, kWorkerMessage, 5, 0); });
    // Destroy the window without ever dispatching the queued message.
    while (app.Runtime().Loop().IsAlive(handle) && result == -1) {
        // The sleep gives the worker a chance to queue its send before FinishModalRun destroys the
        // window; the loop stops once the handle is dead.
        std::this_thread::sleep_for(5ms);
        dialog->FinishModalRun();
    }
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(dialog->m_log.empty());
    // And a send after the window has gone returns 0 at once.
    std::thread late([&] { result = app.Runtime().Loop().Send(handle, kWorkerMessage, 5, 0); });
    late.join();
    EXPECT_EQ(result, 0);
}

TEST(MessageLoop, SentMessagesComeBeforePostedOnesAndPostedKeepTheirOrder) {
    OpenDialog f;
    f.dialog.PostMessage(ui::WM_COMMAND, ui::MakeWParam(testing_support::kButtonId, ui::BN_CLICKED));
    f.dialog.PostMessage(ui::WM_TIMER, 7);
    std::thread worker([&] { f.dialog.SendMessage(kWorkerMessage, 1, 0); });
    while (!f.app.Runtime().Loop().HasSentWaiting()) std::this_thread::sleep_for(1ms);
    // The busy-wait above ensures the send is queued before this Pump. The log can then show the
    // sent message ahead of the two posted ones, which keep their posting order.
    f.app.Pump();
    worker.join();
    ASSERT_EQ(f.dialog.m_log.size(), 3u);
    EXPECT_EQ(f.dialog.m_log[0], "worker 1");
    EXPECT_EQ(f.dialog.m_log[1], "button");
    EXPECT_EQ(f.dialog.m_log[2], "timer 7");
}

TEST(MessageLoop, TimersTickOnlyWhenIdleAndNeverPileUp) {
    OpenDialog f;
    f.dialog.SetTimer(1, 1000);
    f.app.Advance(999ms);
    EXPECT_TRUE(f.dialog.m_log.empty());
    f.app.Advance(1ms);
    EXPECT_EQ(f.dialog.m_log, (std::vector<std::string>{"timer 1"}));

    // Ten periods late: one tick, and the next one a full period later.
    f.app.Advance(10s);
    // Ten missed periods still produce one tick only.
    EXPECT_EQ(f.dialog.m_log.size(), 2u);
    f.app.Advance(999ms);
    EXPECT_EQ(f.dialog.m_log.size(), 2u);
    f.app.Advance(1ms);
    EXPECT_EQ(f.dialog.m_log.size(), 3u);

    // A waiting message goes first; the due tick follows it.
    f.app.Clock().Advance(1s);
    // Clock().Advance moves time without pumping, so the timer falls due while the click is
    // already waiting. DispatchOne handles the click and the next Pump delivers the tick.
    f.dialog.PostMessage(ui::WM_COMMAND, ui::MakeWParam(testing_support::kButtonId, ui::BN_CLICKED));
    f.app.Runtime().Loop().DispatchOne();
    EXPECT_EQ(f.dialog.m_log.back(), "button");
    f.app.Pump();
    EXPECT_EQ(f.dialog.m_log.back(), "timer 1");

    // Setting the timer again restarts its countdown; killing it stops it.
    f.app.Advance(600ms);
    f.dialog.SetTimer(1, 1000);
    f.app.Advance(600ms);
    EXPECT_EQ(f.dialog.m_log.back(), "timer 1");
    size_t ticks = f.dialog.m_log.size();
    // KillTimer returns true for an existing timer, and 5 s later the log has not grown.
    EXPECT_TRUE(f.dialog.KillTimer(1));
    f.app.Advance(5s);
    EXPECT_EQ(f.dialog.m_log.size(), ticks);
}

TEST(MessageLoop, TimersAndWorkersKeepRunningWhileAModalWindowIsOpen) {
    OpenDialog f;
    f.dialog.SetTimer(1, 1000);
    std::atomic<ui::LRESULT> workerResult{-1};
    std::thread worker;
    // The script runs inside MessageBox's own modal loop: it advances one period, starts a sending
    // worker, waits until the send is answered and then clicks OK. The log shows the tick handled
    // before the worker's message.
    f.app.User().OnMessageBox({
        act::Advance(f.app.Clock(), 1s),
        act::Do([&](ui::Window&) {
            // The worker is created inside the action and joined only after MessageBox returns.
            worker = std::thread([&] { workerResult = f.dialog.SendMessage(kWorkerMessage, 4, 0); });
        }),
        act::WaitUntil([&] { return workerResult.load() != -1; }),
        act::Click(ui::IDOK),
    });
    ui::MessageBox("お知らせ", ui::MB_OK, &f.dialog);
    worker.join();
    EXPECT_EQ(workerResult, 8);
    EXPECT_EQ(f.dialog.m_log, (std::vector<std::string>{"timer 1", "worker 4"}));
    EXPECT_EQ(f.app.User().MessageBoxTexts(), (std::vector<std::string>{"お知らせ"}));
}

TEST(MessageLoop, AMessageCarriesAValueFromAWorkerToTheProcedure) {
    TestApp app;
    app.User().OnDialog(500, {});
    ValueDialog dialog;
    dialog.StartModal();
    ui::MessageLoop& loop = app.Runtime().Loop();
    std::atomic<ui::LRESULT> sent{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // Each value is stored with its own message, so every handling takes the value it came
        // with, never a neighbour's.
        loop.PostValue<TextMessage>(dialog.Handle(), "一");
        loop.PostValue<TextMessage>(dialog.Handle(), "二");
        sent = loop.SendValue<TextMessage>(dialog.Handle(), "壁紙");
        done = true;
    });
    ASSERT_TRUE(app.PumpUntil([&] { return done.load(); }));
    worker.join();
    app.Pump();
    // A plain send on the same id carries no value, so the handler logs no value and answers -1.
    // The 4 log entries show each message was handled once.
    dialog.SendMessage(kValueMessage);
    // The result is the byte length of the UTF-8 text, not its count of characters.
    EXPECT_EQ(sent, static_cast<ui::LRESULT>(std::string("壁紙").size()));
    // The sent value may overtake the posted ones; the posted ones keep their order.
    std::vector<std::string> log = dialog.m_log;
    std::erase(log, "value 壁紙");
    EXPECT_EQ(log, (std::vector<std::string>{"value 一", "value 二", "no value"}));
    EXPECT_EQ(dialog.m_log.size(), 4u);
    dialog.FinishModalRun();
}

TEST(MessageLoop, AMappedHandlerIsGivenTheValueOnceAndNothingWithoutOne) {
    TestApp app;
    app.User().OnDialog(500, {});
    MappedValueDialog dialog;
    dialog.StartModal();
    ui::MessageLoop& loop = app.Runtime().Loop();
    std::atomic<ui::LRESULT> sent{0};
    // OnNumber(21) answers 42, and pumping stops once that nonzero result is back.
    std::thread worker([&] { sent = loop.SendValue<NumberMessage>(dialog.Handle(), 21); });
    ASSERT_TRUE(app.PumpUntil([&] { return sent.load() != 0; }));
    worker.join();
    // With no value attached, OnNumber is not called and the send yields 0, so the log keeps only
    // the worker's number.
    EXPECT_EQ(dialog.SendMessage(NumberMessage::kMessage), 0) << "the number alone carries no value";
    EXPECT_EQ(sent.load(), 42);
    EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"number 21"}));
    dialog.FinishModalRun();
}

TEST(MessageLoop, AValueThatIsNeverDeliveredIsDestroyedWithItsMessage) {
    TestApp app;
    app.User().OnDialog(500, {});
    auto dialog = std::make_unique<ValueDialog>();
    dialog->StartModal();
    ui::WindowHandle handle = dialog->Handle();
    ui::MessageLoop& loop = app.Runtime().Loop();
    // The weak pointers reveal whether the loop still holds a value. The queued one must be freed
    // once its window is destroyed and the loop pumped, and a post to a dead handle returns false
    // and frees its value at once.
    auto queued = std::make_shared<std::string>("待ち");
    std::weak_ptr<std::string> queuedAlive = queued;
    ASSERT_TRUE(loop.PostValue<SharedTextMessage>(handle, std::move(queued)));
    dialog->FinishModalRun();
    app.Pump();
    EXPECT_TRUE(queuedAlive.expired()) << "the message for the window that went is gone with its value";
    auto late = std::make_shared<std::string>("遅い");
    std::weak_ptr<std::string> lateAlive = late;
    EXPECT_FALSE(loop.PostValue<SharedTextMessage>(handle, std::move(late)));
    EXPECT_TRUE(lateAlive.expired());
    EXPECT_TRUE(dialog->m_log.empty());
}

TEST(MessageLoop, JoiningAWorkerServesWhatItSends) {
    OpenDialog f;
    ui::WorkerThread worker;
    std::atomic<ui::LRESULT> result{-1};
    // Join serves this send, so result is 3 doubled, and the worker has stopped once Join returns.
    worker.Start([&] { result = f.dialog.SendMessage(kWorkerMessage, 3, 0); });
    worker.Join();
    EXPECT_EQ(result, 6);
    EXPECT_FALSE(worker.IsRunning());
}

}  // namespace
