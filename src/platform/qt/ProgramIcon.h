#pragma once

#include <QIcon>

namespace qtview {

// The program's icon (icon resource 128): a framed landscape, drawn here at 16 and 32 pixels.
// Needs a QGuiApplication.
QIcon ProgramIcon();

inline constexpr int kProgramIconId = 128;

}  // namespace qtview
