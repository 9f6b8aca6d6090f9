// The wallpaper list's file and the ways entries get into the list.

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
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

namespace {

// Hands `take` the list file's entries whose paths exist, in file order, as the file is read,
// the file created empty when it is missing; false when it cannot be read, even part way.
// Reads only the file and the folders it names: safe on any thread. `stop`, once set, cuts
// the checks short.
// `statFirst` entries are checked one by one before whole folders are read.
template <typename Take>
bool ForEachExistingListEntry(const std::string& listPath, const std::atomic<bool>* stop, size_t statFirst,
                              Take&& take) {
    if (!base::CreateIfMissing(listPath)) return false;
    base::ExistenceCheck check(statFirst);
    base::Status read = base::ForEachLineOfFile(listPath, [&](std::string_view line) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) return false;
        std::string entry(line);
        if (check.Exists(entry)) take(std::move(entry));
        return true;
    });
    return read.Ok();
}

}  // namespace

// The list file's entries whose paths exist, in file order; none when it cannot be read.
std::optional<std::vector<std::string>> CWallpaperDlg::ReadExistingListEntries(const std::string& listPath,
                                                                               const std::atomic<bool>* stop) {
    std::vector<std::string> existing;
    if (!ForEachExistingListEntry(listPath, stop, 0, [&](std::string&& entry) { existing.push_back(std::move(entry)); })) {
        return std::nullopt;
    }
    return existing;
}

std::optional<std::vector<std::string>> CWallpaperDlg::ReadExistingListEntries() const {
    return ReadExistingListEntries(ListFilePath(), nullptr);
}

// Loader thread. The entries go to the window in parts as they are checked, each a value the
// message carries, so the UI thread takes the user's input (a quit) between them, and the loader
// stops as soon as the window goes. Each part is sent, not posted: the loader waits until it is
// in the list, so the parts and WM_STARTUP_COMPLETE arrive in order and the entries are moved
// only once. The first parts are small and the later ones grow, so the start-up wallpaper,
// most often near the top of the list, can be shown before a long list is through.
void CWallpaperDlg::LoadList(const std::string& listPath, ui::WindowHandle window, const std::atomic<bool>& stop) {
    constexpr size_t kFirstPart = 100;
    constexpr size_t kLargestPart = 20000;
    ui::MessageLoop& loop = ui::Runtime::Current().Loop();
    LoadedListPart part{.first = true, .unreadable = false, .entries = {}};
    size_t partSize = kFirstPart;
    // The first part's entries are checked by stat, so it goes without waiting for a large
    // folder to be read.
    bool readable = ForEachExistingListEntry(listPath, &stop, kFirstPart, [&](std::string&& entry) {
        part.entries.push_back(std::move(entry));
        if (part.entries.size() < partSize) return;
        loop.SendValue(window, WM_LIST_PART, std::exchange(part, LoadedListPart{}));
        partSize = std::min(partSize * 4, kLargestPart);
    });
    if (!readable) {
        loop.SendValue(window, WM_LIST_PART, LoadedListPart{.first = true, .unreadable = true, .entries = {}});
        return;
    }
    // The last part; an empty list still sends its first, which empties the list box.
    if (part.first || !part.entries.empty()) loop.SendValue(window, WM_LIST_PART, std::move(part));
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
    ApplyStartEntryOnceLoaded();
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
