#pragma once

#include "ui/DialogTemplate.h"

namespace res {

inline constexpr const char* kVersionLine = "Tavolin Version 0.89";
inline constexpr const char* kMakerLine = "Linux 版 Tavolin 開発チーム";

// Template 100: the about box.
const ui::DialogTemplate& AboutTemplate();

}  // namespace res
