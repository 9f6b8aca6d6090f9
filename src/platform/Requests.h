#pragma once

#include "ui/Types.h"

namespace platform {

// What the world outside its windows asks of the running program: a second start of the
// program asks it to show its main window, the session ending it (a signal) asks it to quit,
// and a command from the shell (`tavolin --next`, a key the desktop binds to it) asks for one
// of the hot keys' actions.
enum class Request : ui::WPARAM {
    Show = 1,
    Quit = 2,
    Next = 3,
    Previous = 4,
    ToggleTimer = 5,
    Remove = 6,
    RemoveStopTimer = 7,
};

// The requests that run the actions of hot keys 1 to 5, in that order.
inline constexpr Request kHotKeyRequests[] = {Request::Next, Request::Previous, Request::ToggleTimer, Request::Remove,
                                              Request::RemoveStopTimer};

// Hands each request to the owner window as a posted `message` with the request in wParam, on
// the UI thread, in the order the requests came. Requests that come before Listen wait for it,
// so none is lost while the program starts. Listen is called on the UI thread.
class Requests {
public:
    virtual ~Requests() = default;
    virtual void Listen(ui::WindowHandle owner, ui::UINT message) = 0;
};

}  // namespace platform
