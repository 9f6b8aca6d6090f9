#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Types.h"
#include "ui/View.h"

namespace ui {

class Menu;
class MessageLoop;

enum class WindowKind {
    Dialog,
    FileDialog,
    PropertySheet,
    PropertyPage,
    ListBox,
    Edit,
    PushButton,
    DefPushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    Label,
    Icon,
    HotKey,
    UpDown,
    ComboBox,
};

// Where and how a window was laid out: dialog units of its dialog's template.
struct Layout {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

// A window: the model of one top-level window or control. It holds the state a user sees
// (text, enabled, visible, focus) and answers messages through its window procedure; the view
// mirrors that state. Windows live on the UI thread: create, change and destroy them there
// (checked in debug builds, see ThreadCheck.h). Other threads reach a window only through
// messages: SendMessage and PostMessage, which go by handle and may be called from any thread.
class Window {
public:
    explicit Window(WindowKind kind);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowKind Kind() const { return m_kind; }
    WindowHandle Handle() const { return m_handle; }
    bool IsCreated() const { return m_handle != kNoWindow; }
    int GetDlgCtrlID() const { return m_id; }
    UINT Style() const { return m_style; }
    const Layout& GetLayout() const { return m_layout; }
    // A further value a control keeps from its template (the icon resource of an icon).
    int ResourceId() const { return m_resourceId; }

    Window* GetParent() const { return m_parent; }
    // The top-level window that owns this one while it is modal; null for none.
    Window* GetOwner() const;
    Window& GetTopLevel();
    const std::vector<Window*>& Children() const { return m_children; }
    Window* GetDlgItem(int id) const;

    const std::string& GetWindowText() const { return m_text; }
    void SetWindowText(std::string text);

    bool IsWindowEnabled() const { return m_enabled; }
    // Returns whether the window was disabled before, like the platform call.
    bool EnableWindow(bool enable);
    // True when user input may reach the window: it and every window above it are enabled.
    bool AcceptsInput() const;

    bool IsWindowVisible() const { return m_visible; }
    bool IsIconic() const { return m_iconic; }
    // Returns whether the window was visible before. Showing goes through WM_WINDOWPOSCHANGING,
    // whose handler may keep the window hidden.
    bool ShowWindow(int command);
    void SetForegroundWindow();

    void SetFocus();
    bool HasFocus() const;
    // Tells the view that this window took the focus (when the view knows it already).
    void NotifyFocus() { NotifyView(Change::Focus); }

    // The icon resource shown for the window (0 for none).
    int IconId() const { return m_iconId; }
    void SetIcon(int iconId, bool big);

    // The window's system menu (top-level windows with WS_SYSMENU); null for others.
    Menu* GetSystemMenu();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds);
    bool KillTimer(UINT_PTR id);

    // The window procedure: the message map first, then the default handling.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool DestroyWindow();

protected:
    // A derived class's message map; true when it handled the message.
    virtual bool ProcessMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    struct CreateParams {
        Window* parent = nullptr;  // the parent of a child, the owner of a top-level window
        bool child = false;
        int id = 0;
        std::string text;
        UINT style = 0;
        Layout layout;
        int resourceId = 0;
    };
    // Registers the window with the loop and links it into its parent. The view learns of it
    // only through Announce.
    void Create(const CreateParams& params);
    // Tells the view that this window and everything below it exist.
    void Announce();
    void NotifyView(Change change);
    bool IsKnownToView() const { return m_knownToView; }

    MessageLoop& Loop() const;
    View& GetView() const;

private:
    // Creates the controls it holds.
    friend class ModalWindow;

    void MarkKnown(bool known);
    void Unlink();
    void SetVisibleState(bool visible, bool iconic);

    WindowKind m_kind;
    WindowHandle m_handle = kNoWindow;
    int m_id = 0;
    std::string m_text;
    UINT m_style = 0;
    Layout m_layout;
    int m_resourceId = 0;
    int m_iconId = 0;
    bool m_enabled = true;
    bool m_visible = false;
    bool m_iconic = false;
    bool m_knownToView = false;
    bool m_destroying = false;
    Window* m_parent = nullptr;
    WindowHandle m_owner = kNoWindow;
    std::vector<Window*> m_children;
    std::unique_ptr<Menu> m_systemMenu;
};

}  // namespace ui
