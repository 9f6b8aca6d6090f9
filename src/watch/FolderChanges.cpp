#include "watch/FolderChanges.h"

#include <optional>
#include <utility>

#include "wallist/WallpaperFile.h"

namespace watch {

namespace {

using platform::ChangeAction;

// From this many changes of one kind in a row, they are done in one pass over the list (see
// wallist/BulkListEdits.h); fewer are done one by one.
constexpr size_t kShortestBulkRun = 64;

// One batch on its way into the list.
class Batch {
public:
    Batch(wallist::WallpaperList& list, const std::vector<FolderChange>& records, const settings::Settings& settings)
        : m_list(list), m_records(records), m_types(settings.EnabledFileTypes()), m_addlistStyle(settings.AddlistStyle) {}

    BatchResult CarryOut() {
        for (size_t i = 0; i < m_records.size();) {
            if (m_records[i].action == ChangeAction::EventsLost) {
                m_result.changesMissed = true;
                break;
            }
            const size_t runEnd = BulkRunEnd(i);
            if (runEnd - i >= kShortestBulkRun) {
                CarryOutBulkRun(i, runEnd);
                m_renamePosition.reset();
                i = runEnd;
            } else {
                CarryOutChange(m_records[i++]);
            }
        }
        return m_result;
    }

private:
    bool Passes(const FolderChange& change) const { return wallist::IsWallpaperFile(change.path, m_types); }

    // Where the run of records that can be done in one pass, starting at `first`, ends:
    // removals in a row, or additions in a row when they go to random places. Records that do
    // not pass the filter change nothing and stand anywhere in a run. `first` when no such run
    // starts there.
    size_t BulkRunEnd(size_t first) const {
        std::optional<ChangeAction> kind;
        size_t end = first;
        for (; end < m_records.size() && m_records[end].action != ChangeAction::EventsLost; ++end) {
            if (!Passes(m_records[end])) continue;
            const ChangeAction action = m_records[end].action;
            if (!kind) {
                if (action != ChangeAction::Removed && !(action == ChangeAction::Added && m_addlistStyle == 1)) {
                    return first;
                }
                kind = action;
            } else if (action != *kind) {
                break;
            }
        }
        return kind ? end : first;
    }

    void CarryOutBulkRun(size_t first, size_t end) {
        std::vector<std::string> paths;
        ChangeAction kind = ChangeAction::Added;
        for (size_t i = first; i < end; ++i) {
            if (!Passes(m_records[i])) continue;
            kind = m_records[i].action;
            paths.push_back(m_records[i].path);
        }
        if (kind == ChangeAction::Removed) {
            m_list.RemoveEach(paths);
        } else {
            m_list.AddEachAtRandom(paths);
        }
    }

    // The position a renamed-from record left links it to the record right after it: only a
    // new name that comes at once takes the old name's place.
    void CarryOutChange(const FolderChange& change) {
        const std::optional<int> oldNamePosition = std::exchange(m_renamePosition, std::nullopt);
        if (!Passes(change)) return;
        switch (change.action) {
            case ChangeAction::Added: Add(change.path); break;
            case ChangeAction::Removed: m_list.RemoveEntry(change.path); break;
            case ChangeAction::RenamedOldName: m_renamePosition = m_list.RemoveEntry(change.path); break;
            case ChangeAction::RenamedNewName:
                if (oldNamePosition) {
                    m_list.PutRenamed(*oldNamePosition, change.path);
                } else {
                    Add(change.path);
                }
                break;
            default: break;
        }
    }

    void Add(const std::string& path) {
        if (m_list.AddToList(path, m_addlistStyle) == wallist::AddResult::StyleError) ++m_result.addStyleErrors;
    }

    wallist::WallpaperList& m_list;
    const std::vector<FolderChange>& m_records;
    const settings::FileTypes m_types;
    const int m_addlistStyle;
    std::optional<int> m_renamePosition;
    BatchResult m_result;
};

}  // namespace

BatchResult CarryOutBatch(wallist::WallpaperList& list, const std::vector<FolderChange>& batch,
                          const settings::Settings& settings) {
    return Batch(list, batch, settings).CarryOut();
}

}  // namespace watch
