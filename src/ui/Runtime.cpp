/*
 * Keeps the single current Runtime in an atomic pointer and holds the UI thread's shared state:
 * the main window, the focus, the modal stack and the open popups. Windows are kept as handles and
 * looked up through the loop on each read.
 */
#include "ui/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "ui/Messages.h"
#include "ui/PopupMenu.h"
#include "ui/ThreadCheck.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace ui {
namespace {
// Read by worker threads: atomic; set before any worker starts and cleared after they end.
std::atomic<Runtime*> g_current = nullptr;
}

Runtime::Runtime(Clock& clock, View& view) : m_clock(clock), m_view(view), m_loop(clock, view) {
    assert(g_current.load() == nullptr && "only one ui::Runtime at a time");
    g_current = this;
}

Runtime::~Runtime() {
    CheckUiThread();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    Runtime* current = g_current.load();
    assert(current != nullptr && "no ui::Runtime");
    return *current;
}

bool Runtime::Exists() { return g_current.load() != nullptr; }

Runtime* Runtime::CurrentOrNull() { return g_current.load(); }

Window* Runtime::MainWindow() const {
    CheckUiThread();
    return m_loop.Find(m_mainWindow);
}

void Runtime::SetMainWindow(Window* window) {
    CheckUiThread();
    m_mainWindow = window ? window->Handle() : kNoWindow;
}

Window* Runtime::Focus() const {
    CheckUiThread();
    return m_loop.Find(m_focus);
}

void Runtime::SetFocus(Window* window) {
    CheckUiThread();
    m_focus = window ? window->Handle() : kNoWindow;
    // The model is told only after the handle is stored, so a call to Focus from inside
    // NotifyFocus already returns this window.
    if (window != nullptr) window->NotifyFocus();
}

void Runtime::PushModal(Window& window) {
    CheckUiThread();
    m_modal.push_back(window.Handle());
}

void Runtime::PopModal(Window& window) {
    CheckUiThread();
    // Erases by handle wherever it sits, so a window closed out of order still leaves the stack.
    std::erase(m_modal, window.Handle());
}

Window* Runtime::ActiveOwner() const {
    CheckUiThread();
    for (auto it = m_modal.rbegin(); it != m_modal.rend(); ++it) {
        // Skips handles that the loop no longer finds, so the nearest live modal window owns the
        // next dialog.
        if (Window* window = m_loop.Find(*it)) return window;
    }
    return MainWindow();
}

void Runtime::PushPopup(PopupMenuSession& session) {
    CheckUiThread();
    m_popups.push_back(&session);
}

void Runtime::PopPopup(PopupMenuSession& session) {
    CheckUiThread();
    std::erase(m_popups, &session);
}

void Runtime::CloseModals() {
    CheckUiThread();
    for (auto it = m_popups.rbegin(); it != m_popups.rend(); ++it) (*it)->Dismiss();
    for (auto it = m_modal.rbegin(); it != m_modal.rend(); ++it) m_loop.Post(*it, WM_CLOSE, 0, 0);
}

}  // namespace ui
