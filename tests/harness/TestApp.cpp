#include "TestApp.h"

#include <gtest/gtest.h>

#include <thread>

namespace testing_support {

TestApp::TestApp() : m_view(m_user) {
    m_view.SetStallTimeout(std::chrono::seconds(10));
    m_view.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << "headless view: " << what; });
    m_runtime = std::make_unique<ui::Runtime>(m_clock, m_view);
}

TestApp::~TestApp() {
    Pump();
    EXPECT_TRUE(m_user.Unexpected().empty()) << "a window opened that the test did not expect: "
                                             << m_user.Unexpected().front();
    m_runtime.reset();
}

void TestApp::Pump() { m_runtime->Loop().RunUntilIdle(); }

bool TestApp::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (m_runtime->Loop().DispatchOne()) continue;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "condition not reached within " << timeout.count() << " ms";
            return false;
        }
        // The condition may depend on another thread that sends no message, so look again soon.
        if (!m_view.ActOnce()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TestApp::Advance(ui::Duration by) {
    m_clock.Advance(by);
    Pump();
}

}  // namespace testing_support
