#pragma once

#include <cstdint>

#include "ui/HotKey.h"
#include "ui/PropertySheet.h"

// Page "ホットキー" of the options sheet: one hot key control per action. The members hold
// the stored form (MOD_ flags and a virtual-key code); the controls are filled from them when
// the page is first shown and read back into them when the page goes, after OK as after
// Cancel. OnOptions fills the members before the sheet opens; until then they hold no key.
class CPage4 : public ui::PropertyPage {
public:
    CPage4();

    std::uint16_t HotKey1Mod = 0;
    std::uint16_t HotKey1ID = 0;
    std::uint16_t HotKey2Mod = 0;
    std::uint16_t HotKey2ID = 0;
    std::uint16_t HotKey3Mod = 0;
    std::uint16_t HotKey3ID = 0;
    std::uint16_t HotKey4Mod = 0;
    std::uint16_t HotKey4ID = 0;
    std::uint16_t HotKey5Mod = 0;
    std::uint16_t HotKey5ID = 0;
    ui::HotKeyCtrl m_hotKey[5];

    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnDestroy();

protected:
    bool ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) override;
};
