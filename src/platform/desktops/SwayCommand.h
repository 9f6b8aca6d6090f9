#pragma once

#include <string>

#include "base/Result.h"
#include "platform/Desktop.h"

namespace desktops {

// The sway command that shows the picture on every output, or black without one.
//
// sway reads the path twice: its command parser takes a double-quoted argument (keeping
// backslashes), then expands the argument like a shell word (wordexp: variables, `...`, $(...)).
// Before both it replaces its own $variables. So the path is quoted for the shell word, in single
// quotes with each ', " and $ outside them as \', \" and \$, and the whole in double quotes for
// the parser; nothing in it is replaced, expanded or run.
// sway folds two blanks in a row into one before expanding, so such a path cannot be named;
// nor can one with a line break. Both are refused.
base::Result<std::string> SwayBackgroundCommand(const std::string& path, platform::Placement placement);

}  // namespace desktops
