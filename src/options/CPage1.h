#pragma once

#include "ui/PropertySheet.h"
#include "wallist/FileTypes.h"

// Page "壁紙リスト" of the options sheet: folder watching, renewal at start, where new files
// enter the list, the file types, reshuffling and changing at start. The members are copies
// that OnOptions puts in before the sheet opens and takes back after OK.
class CPage1 : public ui::PropertyPage {
public:
    CPage1();

    int WatchDir = 0;
    int RenewListOnStart = 0;
    int AddlistStyle = 0;
    // The FILETYPE values, in the order of wallist::kFileTypes.
    wallist::FileTypes m_fileTypes{};
    int ReShuffle = 0;
    int ChangeOnStart = 0;

    void DoDataExchange(ui::DataExchange& dx) override;
};
