#pragma once

#include "res/Resources.h"
#include "settings/Settings.h"
#include "ui/HotKey.h"
#include "ui/PropertySheet.h"

// Page "ホットキー" of the options sheet: one hot key control per action, bound to the hot keys
// of the sheet's copy of the settings (HotKey1Mod, HotKey1ID … HotKey5ID: MOD_ flags and a
// virtual-key code). The controls are filled from them when the page is first shown and read
// back into them when the page goes, after OK as after Cancel; a page never shown leaves them
// as they were.
class CPage4 : public ui::PropertyPage {
public:
    explicit CPage4(settings::Settings& settings);

    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnDestroy();

protected:
    bool ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) override;

private:
    settings::Settings& m_settings;
    ui::HotKeyCtrl m_hotKey[res::kHotKeyCount];
};
