#pragma once

#include "ui/ListBox.h"
#include "wallist/ListObserver.h"
#include "wallist/WallpaperList.h"

// List box 1000 of the main window as a mirror of the wallpaper list: each change of the list
// is made in the list box too, so it shows the list entry for entry. The list box keeps its own
// selection, which follows its entry through insertions and removals as a list box's does.
// UI thread.
class WallpaperListBox final : public wallist::ListObserver {
public:
    WallpaperListBox(const wallist::WallpaperList& list, const ui::ListBox& listBox) : m_list(list), m_listBox(listBox) {}

    void Inserted(int index, int count) override;
    void Removed(int index) override;
    void Reset(const wallist::IndexMap* moved) override;

private:
    const wallist::WallpaperList& m_list;
    const ui::ListBox& m_listBox;
};
