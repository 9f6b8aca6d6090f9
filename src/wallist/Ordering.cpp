// Reordering the wallpaper list.

#include "base/Random.h"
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
