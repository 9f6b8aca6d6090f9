#include "mainwnd/WallpaperListBox.h"

#include <vector>

void WallpaperListBox::Inserted(int index, int count) {
    const std::vector<std::string>& entries = m_list.Entries();
    if (index == m_listBox.GetCount()) {
        m_listBox.AppendStrings(std::vector<std::string>(entries.begin() + index, entries.begin() + index + count));
        return;
    }
    for (int i = 0; i < count; ++i) m_listBox.InsertString(index + i, entries[static_cast<size_t>(index + i)]);
}

void WallpaperListBox::Removed(int index) { m_listBox.DeleteString(index); }

void WallpaperListBox::Reset(const wallist::IndexMap* moved) {
    const int selection = moved != nullptr ? (*moved)(m_listBox.GetCurSel()) : -1;
    m_listBox.ResetContent();
    m_listBox.AppendStrings(m_list.Entries());
    if (selection >= 0) m_listBox.SetCurSel(selection);
}
