#pragma once

#include "ui/Dialog.h"

// The interval dialog: seconds between changes of wallpaper, 0 to 9999 (0 turns the timer
// off), typed or stepped with the arrows.
class CSetTimer : public ui::Dialog {
public:
    CSetTimer();

    int m_nSeconds = 0;

    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnInitDialog() override;
};
