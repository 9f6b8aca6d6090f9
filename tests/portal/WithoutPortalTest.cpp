// Hot keys in a Wayland session without the portal's global shortcuts: the registrations go on
// as before, and the user is told once what to bind instead.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/headless/HeadlessHotKeys.h"
#include "platform/portal/WithoutPortal.h"
#include "ui/Messages.h"

namespace {

constexpr ui::WindowHandle kWindow = 7;

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(WithoutPortal, RegistersThroughTheGrabsAndNamesTheCommandsOnce) {
    auto grabs = std::make_unique<headless::HeadlessHotKeys>();
    headless::HeadlessHotKeys& inner = *grabs;
    std::ostringstream report;
    portal::WithoutPortal keys(std::move(grabs), report);

    EXPECT_EQ(keys.Register(kWindow, 1, ui::MOD_CONTROL | ui::MOD_ALT, 'N'), platform::HotKeyStatus::Registered);
    EXPECT_EQ(keys.Register(kWindow, 2, ui::MOD_CONTROL | ui::MOD_ALT, 'P'), platform::HotKeyStatus::Registered);
    EXPECT_TRUE(inner.IsRegistered(kWindow, 1));
    EXPECT_TRUE(inner.IsRegistered(kWindow, 2));
    // After the options sheet: the same keys again, and no second word about it.
    EXPECT_TRUE(keys.Unregister(kWindow, 1));
    EXPECT_FALSE(inner.IsRegistered(kWindow, 1));
    EXPECT_EQ(keys.Register(kWindow, 1, ui::MOD_CONTROL | ui::MOD_ALT, 'N'), platform::HotKeyStatus::Registered);

    const std::string told = report.str();
    EXPECT_EQ(Count(told, "\n"), 1u) << told;
    for (const char* command : {"tavolin --next", "--previous", "--toggle-timer", "--remove", "--remove-stop-timer"}) {
        EXPECT_NE(told.find(command), std::string::npos) << command << " missing from: " << told;
    }
}

TEST(WithoutPortal, SaysNothingWhileNoHotKeyHasAKey) {
    std::ostringstream report;
    portal::WithoutPortal keys(std::make_unique<headless::HeadlessHotKeys>(), report);
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(keys.Register(kWindow, id, 0, 0), platform::HotKeyStatus::NoKey);
    EXPECT_EQ(report.str(), "");
}

}  // namespace
