#include "platform/headless/HeadlessTray.h"

#include "ui/Messages.h"
#include "ui/Runtime.h"

namespace headless {

bool HeadlessTray::Add(const platform::TrayIcon& icon) {
    if (m_icon && m_icon->owner == icon.owner && m_icon->id == icon.id) return false;
    m_icon = icon;
    ++m_adds;
    return true;
}

bool HeadlessTray::Delete(ui::WindowHandle owner, unsigned id) {
    if (!m_icon || m_icon->owner != owner || m_icon->id != id) return false;
    m_icon.reset();
    return true;
}

bool HeadlessTray::Report(unsigned mouseMessage) {
    if (!m_icon) return false;
    return ui::Runtime::Current().Loop().Post(m_icon->owner, m_icon->callbackMessage, m_icon->id,
                                              static_cast<ui::LPARAM>(mouseMessage));
}

bool HeadlessTray::DoubleClick() { return Report(ui::WM_LBUTTONDBLCLK); }
bool HeadlessTray::RightClick() { return Report(ui::WM_RBUTTONUP); }

}  // namespace headless
