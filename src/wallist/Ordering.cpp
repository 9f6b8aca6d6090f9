// Reordering the wallpaper list.

#include "base/Collation.h"
#include "base/Random.h"
#include "res/Texts.h"
#include "mainwnd/CWallpaperDlg.h"
#include "wallist/ShuffleOrder.h"

// The current index and count stay as they are: the index now names another entry.
void CWallpaperDlg::ShuffleList() {
    base::Random& random = base::Random::Shared();
    random.SeedWithTime();
    std::vector<std::string> entries = m_listWall.GetAllTexts();
    std::vector<int> order = wallist::ShuffleOrder(static_cast<int>(entries.size()), [&] { return random.Next(); });
    std::vector<std::string> shuffled;
    shuffled.reserve(entries.size());
    for (int index : order) shuffled.push_back(std::move(entries[index]));
    m_listWall.ResetContent();
    m_listWall.AppendStrings(shuffled);
    SaveList();
}

// Sorts what the list file holds (not what the list shows), dropping files that are gone.
// Sorted insertion into an empty list puts equal entries in file order, which is exactly what
// a stable sort gives, without the quadratic cost of inserting one by one.
void CWallpaperDlg::SortList() {
    std::optional<std::vector<std::string>> entries = ReadExistingListEntries();
    if (!entries) {
        ShowMessage(std::string(res::text::kListFileUnreadable) + "\n" + ListFilePath());
        return;
    }
    base::SortInCollationOrder(*entries);
    m_listWall.ResetContent();
    m_listWall.AppendStrings(*entries);
    SaveList();
}
