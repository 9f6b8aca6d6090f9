#pragma once

// The view: what shows the windows of the framework to a user and brings the user's input
// back (see ui/View.h for the contract and ui/Input.h for the input side).
#include "ui/View.h"

namespace platform {
using View = ui::View;
}
