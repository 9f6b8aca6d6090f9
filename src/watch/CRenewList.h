#pragma once

#include "ui/Dialog.h"
#include "ui/ListBox.h"
#include "watch/ListRenewal.h"

// The renewal's report: the files added to the list and the ones removed from it, in the order
// the renewal met them, "なし" for a side with none.
class CRenewList : public ui::Dialog {
public:
    CRenewList(const watch::RenewalResult& result, ui::Window* parent);

    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    const watch::RenewalResult& m_result;
    ui::ListBox m_listAdded;
    ui::ListBox m_listRemoved;
};
