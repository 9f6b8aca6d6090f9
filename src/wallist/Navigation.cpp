// Moving through the list: next, previous and the double click, each applying the entry it
// lands on and recording the index.

#include "app/CWallpaperApp.h"
#include "mainwnd/CWallpaperDlg.h"
#include "wallist/ListIndex.h"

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
        MoveToNextEntry();
        LoadPendingSteps();
    }
    UpdateData(false);
    m_listWall.SetCurSel(m_nCurrent);
    ApplyCurrentEntry();
}

// Past the end the index wraps to 0, the list reshuffled first when ReShuffle asks for it.
void CWallpaperDlg::MoveToNextEntry() {
    wallist::NextStep step = wallist::NextIndex(m_nCurrent, m_listWall.GetCount());
    if (step.wrapped && ReShuffle != 0) ShuffleList();
    m_nCurrent = step.index;
}

void CWallpaperDlg::PrevWallpaper() {
    m_nCurrent = wallist::PreviousIndex(m_nCurrent);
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
