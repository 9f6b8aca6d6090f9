#include "options/CPage4.h"

#include "res/OptionPageTemplates.h"
#include "ui/DataExchange.h"
#include "ui/MessageMap.h"

static_assert(res::kHotKeyCount == settings::kHotKeyCount, "one control for each hot key");

CPage4::CPage4(settings::Settings& settings) : ui::PropertyPage(res::Page4Template()), m_settings(settings) {
    m_pspFlags &= ~ui::PSP_HASHELP;
}

bool CPage4::ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) {
    static const ui::MessageMap<CPage4> map{
        ui::MapSimple(ui::WM_DESTROY, &CPage4::OnDestroy),
    };
    return map.Dispatch(*this, message, wParam, lParam, result) ||
           ui::PropertyPage::ProcessMessageMap(message, wParam, lParam, result);
}

void CPage4::DoDataExchange(ui::DataExchange& dx) {
    ui::PropertyPage::DoDataExchange(dx);
    for (int i = 0; i < res::kHotKeyCount; ++i) ui::DdxControl(dx, res::page4::IDC_HOTKEY1 + i, m_hotKey[i]);
}

// The control takes only the low byte of the key code.
bool CPage4::OnInitDialog() {
    ui::PropertyPage::OnInitDialog();
    const settings::HotKeyValues hotKeys = m_settings.HotKeys();
    for (int i = 0; i < res::kHotKeyCount; ++i) {
        m_hotKey[i].SetHotKey(static_cast<ui::WORD>(hotKeys[i].key & 0xFF), ui::ModToHotKeyFlags(hotKeys[i].mod));
    }
    return true;
}

void CPage4::OnDestroy() {
    settings::HotKeyValues hotKeys{};
    for (int i = 0; i < res::kHotKeyCount; ++i) {
        ui::WORD key = 0;
        ui::WORD flags = 0;
        m_hotKey[i].GetHotKey(key, flags);
        hotKeys[i] = {ui::HotKeyFlagsToMod(flags), key};
    }
    m_settings.SetHotKeys(hotKeys);
}
