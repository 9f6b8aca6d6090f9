#pragma once

#include "settings/Settings.h"
#include "ui/PropertySheet.h"

// Page "壁紙リスト" of the options sheet: folder watching (WatchDir), renewal at start
// (RenewListOnStart), where new files enter the list (AddlistStyle), the file types, reshuffling
// (ReShuffle) and changing at start (ChangeOnStart), bound to the sheet's copy of the settings.
class CPage1 : public ui::PropertyPage {
public:
    explicit CPage1(settings::Settings& settings);

    void DoDataExchange(ui::DataExchange& dx) override;

private:
    settings::Settings& m_settings;
};
