// Whether a tray runs, followed on a real X server: a stand-in XEmbed tray takes the tray
// selection and lets it go again. The icon's owner hears of both, and an icon added while no
// tray ran asks the tray that came to take it in.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QtViewTestSupport.h"
#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtTray.h"

namespace qtviewtest {
namespace {

constexpr ui::UINT kTrayMessage = ui::WM_USER + 100;
constexpr ui::UINT kAvailabilityMessage = ui::WM_USER + 101;

// A tray manager as XEmbed trays work, on a connection of its own: it owns
// the screen's tray selection, says so to every client on the root window, and hears the
// icons' requests to dock. It takes in nothing.
class StandInTray {
public:
    StandInTray() : m_connection(xcb_connect(nullptr, nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_selection = Atom("_NET_SYSTEM_TRAY_S0");
        m_opcode = Atom("_NET_SYSTEM_TRAY_OPCODE");
        m_manager = Atom("MANAGER");
    }
    ~StandInTray() { xcb_disconnect(m_connection); }

    void Start() {
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(m_connection, m_window, m_selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t announce{};
        announce.response_type = XCB_CLIENT_MESSAGE;
        announce.format = 32;
        announce.window = m_root;
        announce.type = m_manager;
        announce.data.data32[0] = XCB_CURRENT_TIME;
        announce.data.data32[1] = m_selection;
        announce.data.data32[2] = m_window;
        xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&announce));
        xcb_flush(m_connection);
    }

    void Stop() {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }

    // Whether an icon has asked to dock since the tray started.
    bool AskedToDock() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                // Opcode 0 is SYSTEM_TRAY_REQUEST_DOCK.
                if (message->type == m_opcode && message->data.data32[1] == 0) m_askedToDock = true;
            }
            std::free(event);
        }
        return m_askedToDock;
    }

private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_opcode = XCB_ATOM_NONE;
    xcb_atom_t m_manager = XCB_ATOM_NONE;
    bool m_askedToDock = false;
};

TEST_F(QtViewTest, ATrayThatComesAndGoesIsHeardOfAndTakesInTheIconAddedBefore) {
    ScriptedDialog owner(SimpleTemplate("トレイ"));
    std::vector<ui::WPARAM> heard;
    owner.On(kAvailabilityMessage, [&](ui::WPARAM wParam, ui::LPARAM) -> std::optional<ui::LRESULT> {
        heard.push_back(wParam);
        return 0;
    });
    qtview::QtTray tray(qtview::QtTray::Host::XEmbed);
    StandInTray standIn;
    Watchdog watchdog([&] { owner.EndDialog(-1); }, 10000);

    bool availableBefore = true;
    bool availableWhileRunning = false;
    bool askedToDock = false;
    bool availableAfter = true;
    int step = 0;
    User user([&] {
        switch (step) {
            case 0:
                if (view.WidgetOf(owner) == nullptr) return false;
                tray.WatchAvailability(owner.Handle(), kAvailabilityMessage);
                availableBefore = tray.IsAvailable();
                tray.Add({owner.Handle(), 1, kTrayMessage, qtview::kProgramIconId, "Tavolin"});
                standIn.Start();
                ++step;
                return false;
            case 1:
                if (heard.empty() || !standIn.AskedToDock()) return false;
                askedToDock = true;
                availableWhileRunning = tray.IsAvailable();
                standIn.Stop();
                ++step;
                return false;
            default:
                if (heard.size() < 2) return false;
                availableAfter = tray.IsAvailable();
                owner.EndDialog(ui::IDOK);
                return true;
        }
    });
    EXPECT_EQ(owner.DoModal(), ui::IDOK);
    EXPECT_FALSE(watchdog.Fired()) << "step " << step << ", heard " << heard.size();
    EXPECT_FALSE(availableBefore) << "no tray runs on a fresh X server";
    EXPECT_EQ(heard, (std::vector<ui::WPARAM>{1, 0}));
    EXPECT_TRUE(askedToDock);
    EXPECT_TRUE(availableWhileRunning);
    EXPECT_FALSE(availableAfter);
}

}  // namespace
}  // namespace qtviewtest
