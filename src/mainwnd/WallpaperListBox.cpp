/*
 * Shows the wallpaper list's entries in the list box and registers as the list's observer, passing
 * each change on to the box; the destructor unregisters only after Show has run.
 */
#include "mainwnd/WallpaperListBox.h"

WallpaperListBox::~WallpaperListBox() {
    if (m_shown) m_list.SetObserver(nullptr);
}

void WallpaperListBox::Show() {
    m_listBox.ShowList(&m_list.Entries());
    m_list.SetObserver(this);
    m_shown = true;
}

void WallpaperListBox::Inserted(int index, int count) { m_listBox.ListInserted(index, count); }

void WallpaperListBox::Removed(int index) { m_listBox.ListRemoved(index); }

// The selection is mapped to its entry's new index before the box is reset; with no map, or a
// negative mapped index, no selection is set afterwards.
void WallpaperListBox::Reset(const wallist::IndexMap* moved) {
    const int selection = moved != nullptr ? (*moved)(m_listBox.GetCurSel()) : -1;
    m_listBox.ListReset();
    if (selection >= 0) m_listBox.SetCurSel(selection);
}
