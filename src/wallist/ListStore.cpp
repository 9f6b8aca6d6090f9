// The wallpaper list's file and the ways entries get into the list.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/ExistenceCheck.h"
#include "base/FileSystem.h"
#include "base/Random.h"
#include "base/TextFile.h"
#include "mainwnd/CWallpaperDlg.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "ui/MessageBox.h"
#include "ui/Runtime.h"

using namespace res;

// The list file's entries whose paths exist, in file order, the file created empty when it is
// missing; none when it cannot be read. Reads only the file and the folders it names: safe on
// any thread. `stop`, once set, cuts the checks short (what was found so far is returned).
std::optional<std::vector<std::string>> CWallpaperDlg::ReadExistingListEntries(const std::atomic<bool>* stop) const {
    std::string path = ListFilePath();
    base::Status created = base::CreateIfMissing(path);
    base::Result<std::string> content = base::ReadFile(path);
    if (!created || !content) return std::nullopt;
    base::DropByteOrderMark(content.Value());
    std::vector<std::string> existing;
    base::ExistenceCheck check;
    base::ForEachLine(content.Value(), [&](std::string_view line) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) return false;
        std::string entry(line);
        if (check.Exists(entry)) existing.push_back(std::move(entry));
        return true;
    });
    return existing;
}

// Runs on the loader thread: every change of the list is a message to the list box.
void CWallpaperDlg::LoadList() {
    std::optional<std::vector<std::string>> entries = ReadExistingListEntries(&m_stopLoading);
    m_listWall.ResetContent();
    if (!entries) {
        m_bListUnreadable = true;
        return;
    }
    // In parts, so the UI thread takes the user's input (a quit) between them, and the loader
    // stops as soon as the window goes.
    constexpr size_t kPart = 20000;
    for (size_t first = 0; first < entries->size() && !m_stopLoading; first += kPart) {
        size_t last = std::min(entries->size(), first + kPart);
        m_listWall.AppendStrings({std::make_move_iterator(entries->begin() + static_cast<std::ptrdiff_t>(first)),
                                  std::make_move_iterator(entries->begin() + static_cast<std::ptrdiff_t>(last))});
    }
}

void CWallpaperDlg::ListLoaderThread(CWallpaperDlg& window) {
    window.LoadList();
    ui::Runtime::Current().Loop().Send(window.m_ownHandle, WM_STARTUP_COMPLETE, 0, 0);
}

void CWallpaperDlg::SaveList() {
    if (m_bListUnreadable) return;
    std::vector<std::string> entries = m_listWall.GetAllTexts();
    std::string path = ListFilePath();
    base::Status written = base::WriteLinesCrLf(path, entries);
    if (!written) {
        ShowMessage(std::string(text::kListFileUnwritable) + "\n" + path + "\n" + written.GetError().message);
    }
}

void CWallpaperDlg::AddToList(const std::string& path) {
    switch (AddlistStyle) {
        case 0:
            m_listWall.AddString(path);
            break;
        case 1: {
            int count = m_listWall.GetCount();
            m_nCount = count;
            // An index at or past the end (entries were removed since) appends; a negative
            // one counts from the top.
            int first = m_nCurrent < 0 ? 0 : m_nCurrent;
            if (first >= count) {
                m_listWall.InsertString(-1, path);
            } else {
                int r = base::Random::Shared().Next();
                m_listWall.InsertString(first + r % (count - first), path);
            }
            break;
        }
        default:
            ShowMessage(text::kAddStyleError);
            break;
    }
    m_nCount = m_listWall.GetCount();
}
