#pragma once

#include <atomic>
#include <string>

#include "base/ThreadChecker.h"
#include "res/Resources.h"
#include "ui/ValueMessage.h"
#include "ui/WorkerThread.h"
#include "wallist/WallpaperList.h"

namespace wallist {

// What the loader sends the window for each part of the list file it has checked.
using ListPartMessage = ui::ValueMessage<res::WM_LIST_PART, ListPart>;

// The list loader: a thread of its own that reads walllist.txt, checks that each entry's file
// exists, and hands the entries to the window part by part (ListPartMessage), then sends
// WM_STARTUP_COMPLETE, and ends. Each part is sent, not posted: the loader waits until the
// window has taken it, so the parts and the completion arrive in order and the entries are
// moved only once. The first parts are small and the later ones grow, so the start-up
// wallpaper, most often near the top of the list, can be shown before a long list is through.
//
// Start, Stop, Join and Finished belong to the thread that made the loader (the UI thread;
// checked). The thread touches nothing of the window or the list: it reads the file and sends.
class ListLoader {
public:
    ListLoader() = default;
    ~ListLoader();
    ListLoader(const ListLoader&) = delete;
    ListLoader& operator=(const ListLoader&) = delete;

    // Starts loading `listFile` for `window`; false when it ran already or could not start.
    bool Start(std::string listFile, ui::WindowHandle window);
    // The loader stops checking entries and ends; quitting while a huge list loads does not
    // wait for it. Call before the window goes.
    void Stop();
    // Waits for the thread, serving what it sends meanwhile.
    void Join();
    // Started, and its thread has ended: the window has handled WM_STARTUP_COMPLETE (or was
    // gone before it could).
    bool Finished() const;

private:
    static void ListLoaderThread(const std::string& listFile, ui::WindowHandle window, const std::atomic<bool>& stop);
    static void LoadList(const std::string& listFile, ui::WindowHandle window, const std::atomic<bool>& stop);

    ui::WorkerThread m_thread;
    bool m_started = false;
    // Read by the loader thread: atomic.
    std::atomic<bool> m_stop{false};
    base::ThreadChecker m_owner;
};

}  // namespace wallist
