#pragma once

#include "ui/DialogTemplate.h"

namespace res {

// Template 102: the main window.
const ui::DialogTemplate& MainDialogTemplate();

}  // namespace res
