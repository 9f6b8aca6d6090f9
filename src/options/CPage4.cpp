#include "options/CPage4.h"

#include "options/HotKeyFlags.h"
#include "res/OptionPageTemplates.h"
#include "ui/DataExchange.h"
#include "ui/MessageMap.h"

CPage4::CPage4() : ui::PropertyPage(res::Page4Template()) { m_pspFlags &= ~ui::PSP_HASHELP; }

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
    for (int i = 0; i < res::kHotKeyCount; ++i) {
        m_hotKey[i].SetHotKey(static_cast<ui::WORD>(m_hotKeys[i].key & 0xFF), ModToHotKeyFlags(m_hotKeys[i].mod));
    }
    return true;
}

void CPage4::OnDestroy() {
    for (int i = 0; i < res::kHotKeyCount; ++i) {
        ui::WORD key = 0;
        ui::WORD flags = 0;
        m_hotKey[i].GetHotKey(key, flags);
        m_hotKeys[i] = {HotKeyFlagsToMod(flags), key};
    }
}
