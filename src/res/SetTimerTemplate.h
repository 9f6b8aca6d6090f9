#pragma once

#include "ui/DialogTemplate.h"

namespace res {

inline constexpr int IDC_SECONDS = 1001;
inline constexpr int IDC_SECONDS_SPIN = 1013;

// Template 129: the interval dialog.
const ui::DialogTemplate& SetTimerTemplate();

}  // namespace res
