#include "watch/CRenewList.h"

#include "res/RenewListTemplate.h"
#include "ui/DataExchange.h"

namespace {
constexpr const char* kNone = "なし";

// The entries stay in the order given (positional insertion at the end); only the placeholder
// is added the sorting way, into an empty list.
void Show(const ui::ListBox& list, const std::vector<std::string>& paths) {
    if (paths.empty()) {
        list.AddString(kNone);
    } else {
        list.AppendStrings(paths);
    }
}
}  // namespace

CRenewList::CRenewList(const watch::RenewalResult& result, ui::Window* parent)
    : ui::Dialog(res::RenewListTemplate(), parent), m_result(result) {}

void CRenewList::DoDataExchange(ui::DataExchange& dx) {
    ui::Dialog::DoDataExchange(dx);
    ui::DdxControl(dx, res::IDC_LIST_ADDED, m_listAdded);
    ui::DdxControl(dx, res::IDC_LIST_REMOVED, m_listRemoved);
}

bool CRenewList::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    Show(m_listAdded, m_result.added);
    Show(m_listRemoved, m_result.removed);
    return true;
}
