#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/headless/ScriptedUser.h"
#include "ui/View.h"

namespace headless {

// The view of the tests: no widgets. It keeps the modal windows in the order they opened and,
// whenever the message loop is idle, lets the scripted user act on the one on top. When
// nothing can happen any more (no script left, nothing woke the loop for `stallTimeout` of
// real time) it reports a stall and closes the modal window on top, so a test fails instead
// of hanging.
class HeadlessView final : public ui::View {
public:
    explicit HeadlessView(ScriptedUser& user);

    void SetStallTimeout(std::chrono::milliseconds timeout) { m_stallTimeout = timeout; }
    // Called with a description whenever the view had to end a stall or a script failed.
    void SetFailureHandler(std::function<void(const std::string&)> handler) { m_onFailure = std::move(handler); }

    // Performs the scripted user's next action, if one is due; false when there was none.
    bool ActOnce();

    const std::vector<ui::Window*>& ModalStack() const { return m_modal; }
    ui::Window* TopModal() const { return m_modal.empty() ? nullptr : m_modal.back(); }

    void WindowCreated(ui::Window& window) override;
    void WindowDestroyed(ui::Window& window) override;
    void WindowChanged(ui::Window& window, ui::Change change) override;
    void ListChanged(ui::ListBoxControl& list, const ui::ListChange& change) override;
    void ModalStarted(ui::Window& window) override;
    void ModalEnded(ui::Window& window) override;
    void PopupMenuOpened(ui::PopupMenuSession& session) override;
    void PopupMenuClosed(ui::PopupMenuSession& session) override;
    void WaitForEvents(std::optional<ui::TimePoint> deadline) override;
    void Wake() override;

private:
    struct ModalScript {
        ui::Window* window;
        std::deque<Action> actions;
    };
    bool WaitForWake(std::chrono::milliseconds timeout);
    void Fail(const std::string& what);

    ScriptedUser& m_user;
    std::vector<ui::Window*> m_modal;
    std::vector<ModalScript> m_scripts;
    std::chrono::milliseconds m_stallTimeout{10000};
    std::function<void(const std::string&)> m_onFailure;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
};

}  // namespace headless
