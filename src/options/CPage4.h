#pragma once

#include "mainwnd/HotKeyValue.h"
#include "ui/HotKey.h"
#include "ui/PropertySheet.h"

// Page "ホットキー" of the options sheet: one hot key control per action. m_hotKeys holds
// the stored form (MOD_ flags and a virtual-key code); the controls are filled from them when
// the page is first shown and read back into them when the page goes, after OK as after
// Cancel. OnOptions fills m_hotKeys before the sheet opens; until then they hold no key.
class CPage4 : public ui::PropertyPage {
public:
    CPage4();

    HotKeyValues m_hotKeys{};
    ui::HotKeyCtrl m_hotKey[res::kHotKeyCount];

    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnDestroy();

protected:
    bool ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) override;
};
