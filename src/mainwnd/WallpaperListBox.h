#pragma once

#include "ui/ListBox.h"
#include "wallist/ListObserver.h"
#include "wallist/WallpaperList.h"

// List box 1000 of the main window as a view of the wallpaper list: it shows the list's own
// entries, without a copy, and is told of each change the list makes. The list box keeps its
// own selection, which follows its entry through insertions and removals as a list box's does.
// UI thread.
class WallpaperListBox final : public wallist::ListObserver {
public:
    WallpaperListBox(wallist::WallpaperList& list, const ui::ListBox& listBox) : m_list(list), m_listBox(listBox) {}
    ~WallpaperListBox() override;

    // From now on the list box shows the list; the list box must exist.
    void Show();

    void Inserted(int index, int count) override;
    void Removed(int index) override;
    void Reset(const wallist::IndexMap* moved) override;

private:
    wallist::WallpaperList& m_list;
    const ui::ListBox& m_listBox;
    bool m_shown = false;
};
