#include "platform/session/RequestRelay.h"

#include "ui/MessageLoop.h"

namespace session {

RequestRelay::RequestRelay(ui::MessageLoop& loop) : m_loop(loop) {}

void RequestRelay::Listen(ui::WindowHandle owner, ui::UINT message) {
    std::lock_guard lock(m_mutex);
    m_owner = owner;
    m_message = message;
    for (platform::Request request : m_waiting) m_loop.Post(m_owner, m_message, static_cast<ui::WPARAM>(request), 0);
    m_waiting.clear();
}

void RequestRelay::Deliver(platform::Request request) {
    std::lock_guard lock(m_mutex);
    if (m_owner == ui::kNoWindow) {
        m_waiting.push_back(request);
        return;
    }
    m_loop.Post(m_owner, m_message, static_cast<ui::WPARAM>(request), 0);
}

}  // namespace session
