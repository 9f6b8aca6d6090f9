#pragma once

#include <optional>
#include <string>

#include "base/Result.h"

namespace options {

// Starting the program when the user logs in: an entry in the user's XDG autostart folder
// (tavolin.desktop) whose Exec runs this very executable. The state lives in that file alone,
// never in Tavolin.ini, so what the desktop's own session settings do to the entry is what
// the options sheet shows.

// The Exec value that runs `executable` with no arguments, quoted and escaped as desktop
// entries require; none for a path that cannot stand in one (a line break, a NUL).
std::optional<std::string> ExecValueFor(const std::string& executable);

// The whole entry for `executable` (ExecValueFor must give a value for it).
std::string AutostartEntryText(const std::string& executable);

// Whether the entry at `entryPath` starts this executable at login: it exists, is not hidden
// (Hidden=true is how a desktop switches an entry off), and its Exec names this executable.
bool StartsAtLogin(const std::string& entryPath, const std::string& executable);

// Writes the entry (making the autostart folder when missing, for the user alone) or removes
// it. Removing an entry that is not there succeeds.
base::Status SetStartAtLogin(const std::string& entryPath, const std::string& executable, bool start);

}  // namespace options
