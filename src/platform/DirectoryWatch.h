#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"

namespace platform {

// What happened to a name. EventsLost is no name's change: more happened than the watch
// could keep, so the batch does not tell everything and the folder has to be read again.
enum class ChangeAction { EventsLost = 0, Added = 1, Removed = 2, Modified = 3, RenamedOldName = 4, RenamedNewName = 5 };

struct DirectoryChange {
    ChangeAction action = ChangeAction::Added;
    std::string relativePath;  // relative to the watched folder, '/' between levels; empty for EventsLost
    friend bool operator==(const DirectoryChange&, const DirectoryChange&) = default;
};

// A watch on one folder, watching from the moment it is opened. Wait blocks until at least
// one change of a name under the folder happened (in the folder itself, or anywhere below it
// with `subtree`) and returns the batch in the order the changes happened; a change of
// `subtree` from the previous Wait (or from Open) takes effect for this one. An error means
// the watch has ended: the folder went away (deleted, moved, unmounted) or could no longer be
// read; the caller opens it again when it wants to go on. Stop, from any other thread, ends a
// Wait under way and every later one with an empty batch; Stopped then says so.
class DirectoryWatch {
public:
    virtual ~DirectoryWatch() = default;
    virtual base::Result<std::vector<DirectoryChange>> Wait(bool subtree) = 0;
    virtual void Stop() = 0;
    virtual bool Stopped() const = 0;
};

class DirectoryWatchFactory {
public:
    virtual ~DirectoryWatchFactory() = default;
    // Starts watching `folder` (and every folder below it with `subtree`) at once: a change made
    // after Open returns is reported by the next Wait.
    virtual base::Result<std::unique_ptr<DirectoryWatch>> Open(const std::string& folder, bool subtree) = 0;
};

}  // namespace platform
