#pragma once

#include <string>
#include <unordered_set>

#include "ui/Dialog.h"
#include "ui/ListBox.h"

class CWallpaperDlg;

// The list renewal and its report: brings the wallpaper list up to date with the folder as
// the dialog initialises, then shows what was added and removed, or nothing at all when there
// is nothing to report or the program is still starting (it then ends before it shows).
class CRenewList : public ui::Dialog {
public:
    // Whether the renewal may tell the user anything: the report, "nothing changed", a list
    // file it cannot read. Never while the program starts, whatever is asked.
    enum class Report { WhenAsked, Never };

    // `mainDialog` is the window whose list is renewed; `parent` owns the report (none at start).
    CRenewList(CWallpaperDlg& mainDialog, ui::Window* parent, Report report = Report::WhenAsked);

    ui::ListBox m_listAdded;
    ui::ListBox m_listRemoved;

    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnInitDialog() override;

    // True when the report is to be shown.
    bool RenewList();
    void FindNewFiles(const std::string& folder, const std::unordered_set<std::string>& knownPaths);

private:
    bool Silent() const;

    CWallpaperDlg& m_mainDialog;
    Report m_report;
};
