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
std::optional<std::vector<std::string>> CWallpaperDlg::ReadExistingListEntries(const std::string& listPath,
                                                                               const std::atomic<bool>* stop) {
    base::Status created = base::CreateIfMissing(listPath);
    base::Result<std::string> content = base::ReadFile(listPath);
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

std::optional<std::vector<std::string>> CWallpaperDlg::ReadExistingListEntries() const {
    return ReadExistingListEntries(ListFilePath(), nullptr);
}

// Loader thread. The entries go to the window in parts, each a value the message carries, so
// the UI thread takes the user's input (a quit) between them, and the loader stops as soon as
// the window goes. Each part is sent, not posted: the loader waits until it is in the list, so
// the parts and WM_STARTUP_COMPLETE arrive in order and the entries are moved only once.
void CWallpaperDlg::LoadList(const std::string& listPath, ui::WindowHandle window, const std::atomic<bool>& stop) {
    ui::MessageLoop& loop = ui::Runtime::Current().Loop();
    std::optional<std::vector<std::string>> entries = ReadExistingListEntries(listPath, &stop);
    if (!entries) {
        loop.SendValue(window, WM_LIST_PART, LoadedListPart{.first = true, .unreadable = true, .entries = {}});
        return;
    }
    constexpr size_t kPart = 20000;
    size_t first = 0;
    do {
        size_t last = stop ? first : std::min(entries->size(), first + kPart);
        LoadedListPart part{.first = first == 0, .unreadable = false, .entries = {}};
        part.entries.assign(std::make_move_iterator(entries->begin() + static_cast<std::ptrdiff_t>(first)),
                            std::make_move_iterator(entries->begin() + static_cast<std::ptrdiff_t>(last)));
        loop.SendValue(window, WM_LIST_PART, std::move(part));
        first = last;
    } while (first < entries->size() && !stop);
}

void CWallpaperDlg::ListLoaderThread(const std::string& listPath, ui::WindowHandle window,
                                     const std::atomic<bool>& stop) {
    LoadList(listPath, window, stop);
    ui::Runtime::Current().Loop().Send(window, WM_STARTUP_COMPLETE, 0, 0);
}

// UI thread: what the loader found goes into the list, and whether the file could be read is
// remembered for the saves to come.
ui::LRESULT CWallpaperDlg::OnListPart(ui::WPARAM, ui::LPARAM) {
    std::optional<LoadedListPart> part = ui::Runtime::Current().Loop().TakeValue<LoadedListPart>();
    if (!part) return 0;
    if (part->first) m_listWall.ResetContent();
    if (part->unreadable) m_bListUnreadable = true;
    if (!part->entries.empty()) m_listWall.AppendStrings(part->entries);
    return 0;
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
