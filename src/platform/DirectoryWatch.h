#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"

namespace platform {

enum class ChangeAction { Added = 1, Removed = 2, Modified = 3, RenamedOldName = 4, RenamedNewName = 5 };

struct DirectoryChange {
    ChangeAction action = ChangeAction::Added;
    std::string relativePath;  // relative to the watched folder, '/' between levels
    friend bool operator==(const DirectoryChange&, const DirectoryChange&) = default;
};

// A watch on one folder. Wait blocks until at least one change of a name under the folder
// happened (in the folder itself, or anywhere below it with `subtree`) and returns the batch
// in the order the changes happened. Stop, from any other thread, ends a Wait under way and
// every later one with an empty batch; Stopped then says so.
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
    virtual base::Result<std::unique_ptr<DirectoryWatch>> Open(const std::string& folder) = 0;
};

}  // namespace platform
