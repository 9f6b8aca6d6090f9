#pragma once

#include "ui/PropertySheet.h"

// Page "タスクトレイ" of the options sheet: whether the program starts in the tray.
class CPage3 : public ui::PropertyPage {
public:
    CPage3();

    int ToTaskTray = 0;

    void DoDataExchange(ui::DataExchange& dx) override;
};
