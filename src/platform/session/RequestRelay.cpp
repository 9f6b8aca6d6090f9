/*
 * Keeps requests in m_waiting until Listen names a window and its loop, then posts each one as a
 * window message that carries the request in WPARAM. Every method holds m_mutex, so a Deliver
 * racing Listen is either queued and flushed in order or posted directly.
 */
#include "platform/session/RequestRelay.h"

#include "ui/MessageLoop.h"
#include "ui/Runtime.h"

namespace session {

void RequestRelay::Listen(ui::WindowHandle owner, ui::UINT message) {
    std::lock_guard lock(m_mutex);
    m_loop = &ui::Runtime::Current().Loop();
    m_owner = owner;
    m_message = message;
    for (platform::Request request : m_waiting) m_loop->Post(m_owner, m_message, static_cast<ui::WPARAM>(request), 0);
    m_waiting.clear();
}

void RequestRelay::Deliver(platform::Request request) {
    std::lock_guard lock(m_mutex);
    // Checked first, so a Listen after Close still lets nothing through.
    if (m_closed) return;
    if (m_loop == nullptr) {
        m_waiting.push_back(request);
        return;
    }
    m_loop->Post(m_owner, m_message, static_cast<ui::WPARAM>(request), 0);
}

void RequestRelay::Close() {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_loop = nullptr;
    m_waiting.clear();
}

}  // namespace session
