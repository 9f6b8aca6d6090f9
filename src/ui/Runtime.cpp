#include "ui/Runtime.h"

#include <algorithm>
#include <cassert>

#include "ui/View.h"
#include "ui/Window.h"

namespace ui {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(Clock& clock, View& view) : m_clock(clock), m_view(view), m_loop(clock, view) {
    assert(g_current == nullptr && "only one ui::Runtime at a time");
    g_current = this;
}

Runtime::~Runtime() { g_current = nullptr; }

Runtime& Runtime::Current() {
    assert(g_current != nullptr && "no ui::Runtime");
    return *g_current;
}

bool Runtime::Exists() { return g_current != nullptr; }

Window* Runtime::MainWindow() const { return m_loop.Find(m_mainWindow); }

void Runtime::SetMainWindow(Window* window) { m_mainWindow = window ? window->Handle() : kNoWindow; }

Window* Runtime::Focus() const { return m_loop.Find(m_focus); }

void Runtime::SetFocus(Window* window) {
    m_focus = window ? window->Handle() : kNoWindow;
    if (window != nullptr) window->NotifyFocus();
}

void Runtime::PushModal(Window& window) { m_modal.push_back(window.Handle()); }

void Runtime::PopModal(Window& window) { std::erase(m_modal, window.Handle()); }

Window* Runtime::ActiveOwner() const {
    for (auto it = m_modal.rbegin(); it != m_modal.rend(); ++it) {
        if (Window* window = m_loop.Find(*it)) return window;
    }
    return MainWindow();
}

}  // namespace ui
