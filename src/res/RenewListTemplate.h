#pragma once

#include "ui/DialogTemplate.h"

namespace res {

inline constexpr int IDD_RENEWLIST = 134;
inline constexpr int IDC_LIST_ADDED = 1000;
inline constexpr int IDC_LIST_REMOVED = 1022;

// Template 134: the report of a list renewal.
const ui::DialogTemplate& RenewListTemplate();

}  // namespace res
