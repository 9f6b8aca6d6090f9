#pragma once

#include <mutex>
#include <vector>

#include "platform/Requests.h"

namespace ui {
class MessageLoop;
}

namespace session {

// The one place where requests from every source (the channel between instances, the signal
// watch) meet and go on to the program's window. It may take requests before the program's
// windows and their loop exist (a second start can come while the program is still starting);
// Listen, on the UI thread, names the window and its loop, which must then outlive the relay.
// Deliver may be called from any thread.
class RequestRelay final : public platform::Requests {
public:
    void Listen(ui::WindowHandle owner, ui::UINT message) override;
    void Deliver(platform::Request request);
    // From now on requests are dropped: for the end of the run, before the loop goes.
    void Close();

private:
    std::mutex m_mutex;
    // Under m_mutex: where requests go, and those that came before anyone listened.
    ui::MessageLoop* m_loop = nullptr;
    ui::WindowHandle m_owner = ui::kNoWindow;
    ui::UINT m_message = 0;
    std::vector<platform::Request> m_waiting;
    bool m_closed = false;
};

}  // namespace session
