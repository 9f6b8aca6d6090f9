#pragma once

#include <mutex>
#include <vector>

#include "platform/Requests.h"

namespace ui {
class MessageLoop;
}

namespace session {

// The one place where requests from every source (the channel between instances, the signal
// watch) meet and go on to the program's window through the loop, which must outlive it.
// Deliver may be called from any thread; Listen on the UI thread.
class RequestRelay final : public platform::Requests {
public:
    explicit RequestRelay(ui::MessageLoop& loop);

    void Listen(ui::WindowHandle owner, ui::UINT message) override;
    void Deliver(platform::Request request);

private:
    ui::MessageLoop& m_loop;
    std::mutex m_mutex;
    // Under m_mutex: where requests go, and those that came before anyone listened.
    ui::WindowHandle m_owner = ui::kNoWindow;
    ui::UINT m_message = 0;
    std::vector<platform::Request> m_waiting;
};

}  // namespace session
