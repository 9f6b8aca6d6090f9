#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "ui/Messages.h"
#include "ui/Runtime.h"
#include "ui/Types.h"
#include "ui/ValueMessage.h"

namespace ui {

class Menu;

// A window class's table from messages, commands and notifications to its member functions,
// read top to bottom; the first matching entry handles the message. A class consults its own
// map in ProcessMessageMap and then its base class's:
//
//   bool CMyDialog::ProcessMessageMap(UINT m, WPARAM w, LPARAM l, LRESULT& r) {
//       static const ui::MessageMap<CMyDialog> map{
//           ui::MapCommand(1002, &CMyDialog::OnBrowse),
//           ui::MapTimer(&CMyDialog::OnTimer),
//       };
//       return map.Dispatch(*this, m, w, l, r) || ui::Dialog::ProcessMessageMap(m, w, l, r);
//   }
template <typename T>
struct MessageMapEntry {
    UINT message = 0;
    int id = -1;    // for WM_COMMAND: the control or command id; -1 for any
    int code = -1;  // for WM_COMMAND: the notification code; -1 for any
    std::function<LRESULT(T&, WPARAM, LPARAM)> handler;

    bool Matches(UINT m, WPARAM wParam) const {
        if (m != message) return false;
        if (message != WM_COMMAND) return true;
        return (id == -1 || LoWord(wParam) == id) && (code == -1 || HiWord(wParam) == code);
    }
};

template <typename T>
class MessageMap {
public:
    MessageMap(std::initializer_list<MessageMapEntry<T>> entries) : m_entries(entries) {}

    bool Dispatch(T& self, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const {
        for (const MessageMapEntry<T>& entry : m_entries) {
            if (entry.Matches(message, wParam)) {
                result = entry.handler(self, wParam, lParam);
                return true;
            }
        }
        return false;
    }

private:
    std::vector<MessageMapEntry<T>> m_entries;
};

// A message with its raw parameters: LRESULT Handler(WPARAM, LPARAM).
template <typename T>
MessageMapEntry<T> MapMessage(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
    return {message, -1, -1, [handler](T& self, WPARAM w, LPARAM l) { return (self.*handler)(w, l); }};
}

// A message that carries a value (see ValueMessage.h): LRESULT Handler(M::Value). A message of
// that number without its value (it was taken already) returns 0 without calling the handler.
template <typename M, typename T>
MessageMapEntry<T> MapValueMessage(LRESULT (T::*handler)(typename M::Value)) {
    return {M::kMessage, -1, -1, [handler](T& self, WPARAM, LPARAM) {
                std::optional<typename M::Value> value = Runtime::Current().Loop().TakeValue<M>();
                return value ? (self.*handler)(std::move(*value)) : LRESULT{0};
            }};
}

// A menu command or a button click (BN_CLICKED): void Handler().
template <typename T>
MessageMapEntry<T> MapCommand(int id, void (T::*handler)()) {
    return {WM_COMMAND, id, BN_CLICKED, [handler](T& self, WPARAM, LPARAM) {
                (self.*handler)();
                return LRESULT{0};
            }};
}

// A control notification such as LBN_DBLCLK: void Handler().
template <typename T>
MessageMapEntry<T> MapNotify(WORD code, int id, void (T::*handler)()) {
    return {WM_COMMAND, id, code, [handler](T& self, WPARAM, LPARAM) {
                (self.*handler)();
                return LRESULT{0};
            }};
}

template <typename T>
MessageMapEntry<T> MapTimer(void (T::*handler)(UINT_PTR)) {
    return {WM_TIMER, -1, -1, [handler](T& self, WPARAM w, LPARAM) {
                (self.*handler)(static_cast<UINT_PTR>(w));
                return LRESULT{0};
            }};
}

// WM_SIZE: void Handler(UINT type, int cx, int cy).
template <typename T>
MessageMapEntry<T> MapSize(void (T::*handler)(UINT, int, int)) {
    return {WM_SIZE, -1, -1, [handler](T& self, WPARAM w, LPARAM l) {
                (self.*handler)(static_cast<UINT>(w), LoWord(static_cast<std::uintptr_t>(l)),
                                HiWord(static_cast<std::uintptr_t>(l)));
                return LRESULT{0};
            }};
}

// WM_SYSCOMMAND: void Handler(UINT id, LPARAM).
template <typename T>
MessageMapEntry<T> MapSysCommand(void (T::*handler)(UINT, LPARAM)) {
    return {WM_SYSCOMMAND, -1, -1, [handler](T& self, WPARAM w, LPARAM l) {
                (self.*handler)(static_cast<UINT>(w), l);
                return LRESULT{0};
            }};
}

// WM_INITMENUPOPUP: void Handler(Menu* popup, UINT index, bool systemMenu).
template <typename T>
MessageMapEntry<T> MapInitMenuPopup(void (T::*handler)(Menu*, UINT, bool)) {
    return {WM_INITMENUPOPUP, -1, -1, [handler](T& self, WPARAM w, LPARAM l) {
                (self.*handler)(reinterpret_cast<Menu*>(w), LoWord(static_cast<std::uintptr_t>(l)),
                                HiWord(static_cast<std::uintptr_t>(l)) != 0);
                return LRESULT{0};
            }};
}

// WM_WINDOWPOSCHANGING: void Handler(WINDOWPOS*).
template <typename T>
MessageMapEntry<T> MapWindowPosChanging(void (T::*handler)(WINDOWPOS*)) {
    return {WM_WINDOWPOSCHANGING, -1, -1, [handler](T& self, WPARAM, LPARAM l) {
                (self.*handler)(reinterpret_cast<WINDOWPOS*>(l));
                return LRESULT{0};
            }};
}

// A message without parameters and result, such as WM_DESTROY or WM_PAINT: void Handler().
template <typename T>
MessageMapEntry<T> MapSimple(UINT message, void (T::*handler)()) {
    return {message, -1, -1, [handler](T& self, WPARAM, LPARAM) {
                (self.*handler)();
                return LRESULT{0};
            }};
}

}  // namespace ui
