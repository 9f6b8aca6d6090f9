#pragma once

#include "settings/Settings.h"
#include "ui/PropertySheet.h"

// Page "タスクトレイ" of the options sheet: whether the program starts in the tray (ToTaskTray),
// bound to the sheet's copy of the settings, and below it whether it starts when the user logs
// in, bound to the sheet's copy of that state (it is no setting of Tavolin.ini).
class CPage3 : public ui::PropertyPage {
public:
    CPage3(settings::Settings& settings, int& startAtLogin);

    void DoDataExchange(ui::DataExchange& dx) override;

private:
    settings::Settings& m_settings;
    int& m_startAtLogin;
};
