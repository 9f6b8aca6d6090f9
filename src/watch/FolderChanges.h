#pragma once

#include <vector>

#include "res/Resources.h"
#include "settings/Settings.h"
#include "ui/ValueMessage.h"
#include "wallist/WallpaperList.h"
#include "watch/FolderWatcher.h"

namespace watch {

// What the watcher sends the window with each batch; the window answers whether the next wait
// covers the subfolders (see FolderWatcher::HandOver), or 0 when it refuses the batch.
using WatchBatchMessage = ui::ValueMessage<res::WM_WATCH_BATCH, std::vector<FolderChange>>;

// What carrying out a batch left for the caller to do.
struct BatchResult {
    // New files AddlistStyle could not place (it is neither 0 nor 1): one message each.
    int addStyleErrors = 0;
    // Changes were missed: the records after the gap are already history, and only reading the
    // folder again (a renewal) tells what became of it.
    bool changesMissed = false;
};

// Carries a batch of folder changes into the list, record by record in their order, for the
// records whose names are wallpapers by the file types: a new file is added where AddlistStyle
// puts it, a removed one loses the first entry with exactly its name (names differing in case
// are different files here), and a renamed one takes the old name's place when its new name
// comes right after the old one; any other new name is a new file. A name the list holds is
// never added again, so a file renamed over a listed one (how editors and downloaders save)
// leaves that one entry. Long runs of additions or removals are done in one pass, with the same
// result. Stops at a gap in the records.
BatchResult CarryOutBatch(wallist::WallpaperList& list, const std::vector<FolderChange>& batch,
                          const settings::Settings& settings);

}  // namespace watch
