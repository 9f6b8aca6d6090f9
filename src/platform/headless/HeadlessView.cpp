#include "platform/headless/HeadlessView.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "ui/Messages.h"
#include "ui/Window.h"

namespace headless {

HeadlessView::HeadlessView(ScriptedUser& user) : m_user(user) {}

void HeadlessView::WindowCreated(ui::Window&) {}
void HeadlessView::WindowChanged(ui::Window&, ui::Change) {}
void HeadlessView::ListChanged(ui::ListBoxControl&, const ui::ListChange&) {}

void HeadlessView::WindowDestroyed(ui::Window& window) {
    std::erase(m_modal, &window);
    std::erase_if(m_scripts, [&](const ModalScript& s) { return s.window == &window; });
}

void HeadlessView::ModalStarted(ui::Window& window) {
    m_modal.push_back(&window);
    std::vector<Action> actions = m_user.ActionsForModal(window);
    m_scripts.push_back({&window, std::deque<Action>(actions.begin(), actions.end())});
}

void HeadlessView::ModalEnded(ui::Window& window) {
    std::erase(m_modal, &window);
    std::erase_if(m_scripts, [&](const ModalScript& s) { return s.window == &window; });
}

void HeadlessView::PopupMenuOpened(ui::PopupMenuSession& session) { m_user.HandlePopupMenu(session); }
void HeadlessView::PopupMenuClosed(ui::PopupMenuSession&) {}

bool HeadlessView::ActOnce() {
    ui::Window* top = TopModal();
    if (top == nullptr) return false;
    auto script = std::find_if(m_scripts.begin(), m_scripts.end(), [&](const ModalScript& s) { return s.window == top; });
    if (script == m_scripts.end() || script->actions.empty()) return false;
    Action action = script->actions.front();
    try {
        if (!action(*top)) return false;  // still waiting for its condition
    } catch (const std::exception& error) {
        Fail(std::string("script: ") + error.what());
        top->PostMessage(ui::WM_CLOSE);
    }
    // The action may have closed windows; look the script up again before popping.
    script = std::find_if(m_scripts.begin(), m_scripts.end(), [&](const ModalScript& s) { return s.window == top; });
    if (script != m_scripts.end() && !script->actions.empty()) script->actions.pop_front();
    return true;
}

bool HeadlessView::WaitForWake(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    bool woken = m_wake.wait_for(lock, timeout, [this] { return m_woken; });
    m_woken = false;
    return woken;
}

void HeadlessView::WaitForEvents(std::optional<ui::TimePoint>) {
    // Virtual time does not pass while waiting, so the deadline of a timer means nothing here:
    // only the script or another thread can bring something new.
    {
        std::lock_guard lock(m_mutex);
        if (m_woken) {
            m_woken = false;
            return;
        }
    }
    if (ActOnce()) return;
    ui::Window* top = TopModal();
    bool waitingForCondition = false;
    if (top != nullptr) {
        auto script = std::find_if(m_scripts.begin(), m_scripts.end(), [&](const ModalScript& s) { return s.window == top; });
        waitingForCondition = script != m_scripts.end() && !script->actions.empty();
    }
    // A condition is checked again after every wake, and at least every few milliseconds so
    // one that depends on a worker without a message still comes true.
    auto timeout = waitingForCondition ? std::chrono::milliseconds(5) : m_stallTimeout;
    if (WaitForWake(timeout) || waitingForCondition) return;
    if (top != nullptr) {
        Fail("stall: nothing happened while a modal window was open with no script left");
        top->PostMessage(ui::WM_CLOSE);
    } else {
        Fail("stall: the message loop waited with nothing to do");
    }
}

void HeadlessView::Wake() {
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_wake.notify_all();
}

void HeadlessView::Fail(const std::string& what) {
    m_user.ReportFailure(what);
    if (m_onFailure) {
        m_onFailure(what);
    } else {
        std::cerr << "headless view: " << what << '\n';
    }
}

}  // namespace headless
