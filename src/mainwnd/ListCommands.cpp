// The commands that change the list or move through it, each forwarding to the list and the
// apply, then showing what changed and storing what the settings file keeps of it.

#include "mainwnd/CWallpaperDlg.h"
#include "res/Texts.h"
#include "ui/Messages.h"

void CWallpaperDlg::ShuffleList() { Tell(m_list.ShuffleList()); }

void CWallpaperDlg::SortList() { Tell(m_list.SortList()); }

void CWallpaperDlg::NextWallpaper() {
    if (m_apply.MovesOn(m_settings)) {
        MoveToNextEntry();
        m_apply.LoadPendingSteps(m_settings);
    }
    UpdateData(false);
    m_listWall.SetCurSel(m_list.Current());
    ApplyCurrentEntry();
}

// Past the end the index wraps to 0, the list reshuffled first when ReShuffle asks for it.
void CWallpaperDlg::MoveToNextEntry() { Tell(m_list.MoveToNext(m_settings.ReShuffle != 0).saving); }

void CWallpaperDlg::PrevWallpaper() {
    m_list.MoveToPrevious();
    UpdateData(false);
    m_apply.LoadPendingSteps(m_settings);
    m_listWall.SetCurSel(m_list.Current());
    ApplyCurrentEntry();
}

// With no entry selected the index stays as it was.
void CWallpaperDlg::OnDblclkList() {
    const int selected = m_listWall.GetCurSel();
    if (m_list.NamesEntry(selected)) m_list.SetCurrent(selected);
    UpdateData(false);
    if (!m_list.NamesEntry(selected)) return;
    m_apply.LoadPendingSteps(m_settings);
    ApplyCurrentEntry();
}

// Applies the current entry and records the index; an index that names no entry (an empty
// list, one that shrank) applies nothing and records nothing.
void CWallpaperDlg::ApplyCurrentEntry() {
    const int current = m_list.Current();
    if (!m_list.NamesEntry(current)) return;
    ApplyWallpaper(m_list.Entry(current));
    m_settings.wallNum = current;
    WriteSetting(&settings::Settings::wallNum);
}

void CWallpaperDlg::ApplyWallpaper(const std::string& path) {
    compose::ApplyResult result = m_apply.ApplyWallpaper(path, m_settings);
    if (result.problem) ShowMessage(*result.problem);
}

void CWallpaperDlg::OnRemoveWallpaper() { m_apply.SetDesktopWallpaper("", m_settings); }

void CWallpaperDlg::CountEntries() { m_nCount = m_list.Count(); }

void CWallpaperDlg::StoreCount() {
    m_settings.wallSum = m_nCount;
    WriteSetting(&settings::Settings::wallSum);
}

void CWallpaperDlg::SaveList() { Tell(m_list.SaveList()); }

void CWallpaperDlg::WriteSetting(int settings::Settings::*field) { (void)m_settingsFile.WriteOne(m_settings, field); }

void CWallpaperDlg::Tell(const std::optional<wallist::ListFileProblem>& problem) {
    if (!problem) return;
    if (problem->kind == wallist::ListFileProblem::Kind::Unreadable) {
        ShowMessage(std::string(res::text::kListFileUnreadable) + "\n" + m_list.FilePath());
    } else {
        ShowMessage(std::string(res::text::kListFileUnwritable) + "\n" + m_list.FilePath() + "\n" + problem->reason);
    }
}

void CWallpaperDlg::TellAddStyleErrors(int count) {
    for (int i = 0; i < count; ++i) ShowMessage(res::text::kAddStyleError);
}
