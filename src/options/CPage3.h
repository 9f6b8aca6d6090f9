#pragma once

#include "settings/Settings.h"
#include "ui/PropertySheet.h"

// Page "タスクトレイ" of the options sheet: whether the program starts in the tray (ToTaskTray),
// bound to the sheet's copy of the settings.
class CPage3 : public ui::PropertyPage {
public:
    explicit CPage3(settings::Settings& settings);

    void DoDataExchange(ui::DataExchange& dx) override;

private:
    settings::Settings& m_settings;
};
