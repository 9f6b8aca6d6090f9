/*
 * Models one window or control on the UI thread. Create registers it with the runtime's message
 * loop and links it under its parent, and Announce then lets the view mirror it. After that, each
 * setter changes the state and tells the view only while the window is known to it. WindowProc
 * tries a derived class's message map before DefWindowProc. DestroyWindow tears the tree down
 * depth first and leaves the handle kNoWindow, so later calls see the window as not created.
 */
#include "ui/Window.h"

#include <algorithm>

#include "ui/Menu.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"
#include "ui/ThreadCheck.h"

namespace ui {

Window::Window(WindowKind kind) : m_kind(kind) {}

Window::~Window() {
    if (IsCreated()) {
        // Not the virtual DestroyWindow: a derived part is already gone here.
        Window::DestroyWindow();
    }
}

MessageLoop& Window::Loop() const { return Runtime::Current().Loop(); }
View& Window::GetView() const { return Runtime::Current().GetView(); }

void Window::Create(const CreateParams& params) {
    CheckUiThread();
    m_id = params.id;
    m_text = params.text;
    m_style = params.style;
    m_layout = params.layout;
    m_resourceId = params.resourceId;
    m_enabled = (params.style & WS_DISABLED) == 0;
    m_visible = params.child && (params.style & WS_VISIBLE) != 0;
    m_iconic = false;
    m_handle = Loop().Register(*this);
    if (params.child) {
        m_parent = params.parent;
        if (m_parent != nullptr) m_parent->m_children.push_back(this);
    } else {
        m_parent = nullptr;
        // A top-level window keeps its owner as the handle of the given window's top-level window,
        // not as a pointer, and GetOwner looks that handle up in the loop on each call.
        m_owner = params.parent ? params.parent->GetTopLevel().Handle() : kNoWindow;
    }
}

void Window::Announce() {
    MarkKnown(true);
    GetView().WindowCreated(*this);
}

void Window::MarkKnown(bool known) {
    m_knownToView = known;
    for (Window* child : m_children) child->MarkKnown(known);
}

void Window::NotifyView(Change change) {
    if (m_knownToView) GetView().WindowChanged(*this, change);
}

bool Window::DestroyWindow() {
    CheckUiThread();
    // m_destroying makes a nested call, say from a WM_DESTROY handler, return false instead of
    // destroying the window twice.
    if (!IsCreated() || m_destroying) return false;
    m_destroying = true;
    // The view hears of the root of a destroyed tree only; it drops what lies below with it.
    if (m_knownToView) GetView().WindowDestroyed(*this);
    // Cleared on the whole subtree before WM_DESTROY and the children go, so none of them calls
    // WindowDestroyed or WindowChanged afterwards.
    MarkKnown(false);
    WindowProc(WM_DESTROY, 0, 0);
    // A copy, because each child's Unlink erases it from m_children while the loop runs; the
    // non-virtual call matches the destructor's.
    std::vector<Window*> children = m_children;
    for (Window* child : children) child->Window::DestroyWindow();
    Unlink();
    Loop().Unregister(m_handle);
    m_handle = kNoWindow;
    m_destroying = false;
    return true;
}

void Window::Unlink() {
    if (m_parent != nullptr) std::erase(m_parent->m_children, this);
    m_parent = nullptr;
}

Window* Window::GetOwner() const { return m_owner == kNoWindow ? nullptr : Loop().Find(m_owner); }

Window& Window::GetTopLevel() {
    Window* window = this;
    while (window->m_parent != nullptr) window = window->m_parent;
    return *window;
}

Window* Window::GetDlgItem(int id) const {
    CheckUiThread();
    for (Window* child : m_children) {
        if (child->m_id == id) return child;
    }
    return nullptr;
}

void Window::SetWindowText(std::string text) {
    CheckUiThread();
    if (m_text == text) return;
    m_text = std::move(text);
    NotifyView(Change::Text);
}

// Returns the old disabled state, not success: disabling an enabled window returns false and sends
// WM_ENABLE with 0, and a call that changes nothing sends nothing.
bool Window::EnableWindow(bool enable) {
    CheckUiThread();
    bool wasDisabled = !m_enabled;
    if (m_enabled != enable) {
        m_enabled = enable;
        NotifyView(Change::Enabled);
        if (IsCreated()) WindowProc(WM_ENABLE, enable ? 1 : 0, 0);
    }
    return wasDisabled;
}

// Walks from the window up through its parents; a single disabled or hidden window on the way
// refuses input, so an enabled, visible edit in a hidden dialog returns false.
bool Window::AcceptsInput() const {
    if (!IsCreated()) return false;
    for (const Window* w = this; w != nullptr; w = w->m_parent) {
        if (!w->m_enabled || !w->m_visible) return false;
    }
    return true;
}

void Window::SetVisibleState(bool visible, bool iconic) {
    if (m_visible == visible && m_iconic == iconic) return;
    m_visible = visible;
    m_iconic = iconic;
    NotifyView(Change::Visible);
}

bool Window::ShowWindow(int command) {
    CheckUiThread();
    bool wasVisible = m_visible;
    switch (command) {
        case SW_HIDE:
            SetVisibleState(false, m_iconic);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            if (m_visible && m_iconic) break;  // already minimised: nothing changes, nothing is told
            SetVisibleState(true, true);
            SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        default: {
            // Any other command asks first: the handler of WM_WINDOWPOSCHANGING may clear
            // SWP_SHOWWINDOW in the WINDOWPOS it receives, and the window then stays as it is.
            WINDOWPOS pos{m_handle, SWP_SHOWWINDOW};
            SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
            if ((pos.flags & SWP_SHOWWINDOW) == 0) break;
            // A minimised window is restored by every showing command except SW_SHOW, which shows
            // it still minimised; SW_RESTORE on it clears the iconic state and sends WM_SIZE with
            // SIZE_RESTORED.
            bool restoring = m_iconic && command != SW_SHOW;
            SetVisibleState(true, restoring ? false : m_iconic);
            if (restoring) SendMessage(WM_SIZE, SIZE_RESTORED, 0);
            break;
        }
    }
    return wasVisible;
}

// Only a top-level window takes the focus this way; for a child the call does nothing.
void Window::SetForegroundWindow() {
    // Raising is the view's business; the model only records that the window wants the focus.
    if (m_parent == nullptr) SetFocus();
}

void Window::SetFocus() {
    CheckUiThread();
    Runtime::Current().SetFocus(this);
}

bool Window::HasFocus() const { return Runtime::Current().Focus() == this; }

void Window::SetIcon(int iconId, bool /*big*/) {
    CheckUiThread();
    if (m_iconId == iconId) return;
    m_iconId = iconId;
    NotifyView(Change::Icon);
}

Menu* Window::GetSystemMenu() {
    CheckUiThread();
    if (m_parent != nullptr || (m_style & WS_SYSMENU) == 0) return nullptr;
    if (!m_systemMenu) m_systemMenu = std::make_unique<Menu>(Menu::StandardSystemMenu());
    return m_systemMenu.get();
}

LRESULT Window::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Loop().Send(m_handle, message, wParam, lParam);
}

bool Window::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Loop().Post(m_handle, message, wParam, lParam);
}

UINT_PTR Window::SetTimer(UINT_PTR id, UINT milliseconds) {
    CheckUiThread();
    if (!IsCreated()) return 0;
    Loop().SetTimer(m_handle, id, milliseconds);
    return id;
}

bool Window::KillTimer(UINT_PTR id) {
    CheckUiThread();
    return IsCreated() && Loop().KillTimer(m_handle, id);
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CheckUiThread();
    LRESULT result = 0;
    if (ProcessMessageMap(message, wParam, lParam, result)) return result;
    return DefWindowProc(message, wParam, lParam);
}

bool Window::ProcessMessageMap(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT Window::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSCOMMAND:
            // The low four bits of a system command's wParam are masked off before matching, so
            // SC_CLOSE with extra bits set still closes the window.
            switch (wParam & 0xFFF0) {
                case SC_CLOSE: SendMessage(WM_CLOSE); break;
                case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); break;
                case SC_RESTORE: ShowWindow(SW_RESTORE); break;
                default: break;
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow();
            return 0;
        // For WM_SETTEXT and WM_GETTEXT, lParam carries a pointer to a std::string rather than a
        // character buffer; WM_GETTEXT returns the length of the text copied.
        case WM_SETTEXT:
            SetWindowText(*reinterpret_cast<const std::string*>(lParam));
            return 1;
        case WM_GETTEXT:
            *reinterpret_cast<std::string*>(lParam) = m_text;
            return static_cast<LRESULT>(m_text.size());
        default:
            return 0;
    }
}

}  // namespace ui
