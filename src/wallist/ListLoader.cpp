/*
 * Runs the list loading on a worker thread. Start gives the thread its own copy of the path and
 * the window. The thread sends the parts and then WM_STARTUP_COMPLETE. The destructor stops and
 * joins the thread, so it never outlives the m_stop it reads.
 */
#include "wallist/ListLoader.h"

#include <algorithm>
#include <utility>

#include "ui/Runtime.h"
#include "wallist/ListFile.h"

namespace wallist {

ListLoader::~ListLoader() {
    // Stopping before joining means a long load ends early instead of being waited out.
    Stop();
    Join();
}

bool ListLoader::Start(std::string listFile, ui::WindowHandle window) {
    m_owner.Check();
    // Once started, a loader never starts a second thread.
    if (m_started) return false;
    m_started = m_thread.Start([this, listFile = std::move(listFile), window] { ListLoaderThread(listFile, window, m_stop); });
    return m_started;
}

void ListLoader::Stop() {
    m_owner.Check();
    m_stop = true;
}

void ListLoader::Join() {
    m_owner.Check();
    m_thread.Join();
}

bool ListLoader::Finished() const {
    m_owner.Check();
    // m_started keeps a loader that never started from counting as finished.
    return m_started && !m_thread.IsRunning();
}

void ListLoader::ListLoaderThread(const std::string& listFile, ui::WindowHandle window, const std::atomic<bool>& stop) {
    LoadList(listFile, window, stop);
    // Reached after every return of LoadList, including an unreadable file or a stop, so the
    // window always learns that start-up has ended.
    ui::Runtime::Current().Loop().Send(window, res::WM_STARTUP_COMPLETE, 0, 0);
}

void ListLoader::LoadList(const std::string& listFile, ui::WindowHandle window, const std::atomic<bool>& stop) {
    constexpr size_t kFirstPart = 100;
    constexpr size_t kLargestPart = 20000;
    ui::MessageLoop& loop = ui::Runtime::Current().Loop();
    ListPart part{.first = true, .unreadable = false, .entries = {}};
    size_t partSize = kFirstPart;
    // The first part's entries are checked by stat, so it goes without waiting for a large
    // folder to be read.
    const bool readable = ForEachExistingEntry(listFile, &stop, kFirstPart, [&](std::string&& entry) {
        part.entries.push_back(std::move(entry));
        if (part.entries.size() < partSize) return;
        // std::exchange moves the full part out and begins the next one from a default ListPart.
        // Part sizes run 100, 400, 1600, 6400, then stay capped at 20000.
        loop.SendValue<ListPartMessage>(window, std::exchange(part, ListPart{}));
        partSize = std::min(partSize * 4, kLargestPart);
    });
    if (!readable) {
        // An unreadable file ends with one part marked first and unreadable, and with no entries,
        // even if earlier parts were already sent.
        loop.SendValue<ListPartMessage>(window, ListPart{.first = true, .unreadable = true, .entries = {}});
        return;
    }
    // The last part; an empty list still sends its first, which empties the list.
    if (part.first || !part.entries.empty()) loop.SendValue<ListPartMessage>(window, std::move(part));
}

}  // namespace wallist
