#pragma once

#include "platform/Screen.h"

namespace headless {

// A screen of the size the test sets.
class HeadlessScreen final : public platform::Screen {
public:
    explicit HeadlessScreen(platform::ScreenSize size = {1920, 1080}) : m_size(size) {}
    void SetSize(platform::ScreenSize size) { m_size = size; }
    platform::ScreenSize PrimarySize() override { return m_size; }

private:
    platform::ScreenSize m_size;
};

}  // namespace headless
