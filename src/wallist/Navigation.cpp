// Moving through the list: next, previous and the double click, each applying the entry it
// lands on and recording the index.

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"

void CWallpaperDlg::LoadPendingSteps() {
    m_bPendingFitToLarger = FitToLarger;
    m_bPendingFitToSmaller = FitToSmaller;
    m_bPendingAutoScroll = AutoScroll;
}

bool CWallpaperDlg::NamesEntry(int index) const { return index >= 0 && index < m_listWall.GetCount(); }

// Applies the entry at m_nCurrent and records the index; an index that names no entry (an
// empty list, one that shrank) applies nothing and records nothing.
void CWallpaperDlg::ApplyCurrentEntry() {
    if (!NamesEntry(m_nCurrent)) return;
    ApplyWallpaper(m_listWall.GetText(m_nCurrent));
    m_app.WriteProfileInt("MAIN", "wallNum", m_nCurrent);
}

void CWallpaperDlg::NextWallpaper() {
    bool stepsPending = m_bPendingFitToLarger || m_bPendingFitToSmaller || m_bPendingAutoScroll;
    bool move = DoConvert == 0 || (DoConvert == 1 && !stepsPending);
    if (move) {
        // A hand-edited index below the list starts again before its first entry.
        m_nCurrent = (m_nCurrent < 0 ? -1 : m_nCurrent) + 1;
        if (m_nCurrent >= m_listWall.GetCount()) {
            if (ReShuffle != 0) ShuffleList();
            m_nCurrent = 0;
        }
        LoadPendingSteps();
    }
    UpdateData(false);
    m_listWall.SetCurSel(m_nCurrent);
    ApplyCurrentEntry();
}

void CWallpaperDlg::PrevWallpaper() {
    m_nCurrent -= 1;
    if (m_nCurrent < 0) m_nCurrent = 0;
    UpdateData(false);
    LoadPendingSteps();
    m_listWall.SetCurSel(m_nCurrent);
    ApplyCurrentEntry();
}

// With no entry selected the index stays as it was.
void CWallpaperDlg::OnDblclkList() {
    int selected = m_listWall.GetCurSel();
    if (NamesEntry(selected)) m_nCurrent = selected;
    UpdateData(false);
    if (!NamesEntry(selected)) return;
    LoadPendingSteps();
    ApplyCurrentEntry();
}
