#include "platform/linux/InotifyWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "base/FileSystem.h"

namespace linuxfs {

namespace {

using platform::ChangeAction;
using platform::DirectoryChange;

constexpr uint32_t kMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                           IN_ONLYDIR | IN_EXCL_UNLINK;
// Events closer together than this belong to one burst; it is also how long the second half
// of a move may keep us waiting before the first counts alone (the kernel queues both halves
// of a rename in one go, so this is generous).
constexpr int kQuietMilliseconds = 20;
// A burst that goes on and on is still handed over in pieces this long, so the list follows a
// long copy instead of waiting for its end.
constexpr auto kLongestBurst = std::chrono::milliseconds(300);

base::Error SystemError(const std::string& what) { return base::Error{what + ": " + std::strerror(errno)}; }

std::string Join(const std::string& relative, const std::string& name) {
    return relative.empty() ? name : relative + "/" + name;
}

// Whether the path is the folder or below it; everything is below the watched folder ("").
bool IsUnder(const std::string& relative, const std::string& folder) {
    return folder.empty() || relative == folder || relative.rfind(folder + "/", 0) == 0;
}

}  // namespace

base::Result<std::unique_ptr<InotifyWatch>> InotifyWatch::Create(const std::string& folder, bool subtree) {
    if (!base::IsDirectory(folder)) return base::Error{"no such folder: " + folder};
    int inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd < 0) return SystemError("inotify");
    int stopFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (stopFd < 0) {
        close(inotifyFd);
        return SystemError("eventfd");
    }
    std::unique_ptr<InotifyWatch> watch(new InotifyWatch(folder, inotifyFd, stopFd));
    watch->m_subtree = subtree;
    watch->WatchTree("", nullptr);
    if (watch->m_rootWatch < 0) return SystemError("cannot watch " + folder);
    return watch;
}

InotifyWatch::InotifyWatch(std::string folder, int inotifyFd, int stopFd)
    : m_folder(std::move(folder)), m_inotifyFd(inotifyFd), m_stopFd(stopFd) {}

InotifyWatch::~InotifyWatch() {
    close(m_inotifyFd);
    close(m_stopFd);
}

void InotifyWatch::Stop() {
    uint64_t one = 1;
    // The eventfd counter cannot overflow from a few stops; a failed write leaves it readable.
    static_cast<void>(write(m_stopFd, &one, sizeof one));
}

bool InotifyWatch::Stopped() const {
    pollfd fd{m_stopFd, POLLIN, 0};
    return poll(&fd, 1, 0) > 0;
}

// A folder reached a second time (through a link) keeps the name it was first watched under.
bool InotifyWatch::WatchOne(const std::string& relative) {
    std::string path = relative.empty() ? m_folder : base::JoinPath(m_folder, relative);
    int wd = inotify_add_watch(m_inotifyFd, path.c_str(), kMask);
    if (wd < 0) return false;
    m_directories.emplace(wd, relative);
    if (relative.empty()) m_rootWatch = wd;
    return true;
}

// Watches the folder and, with subtree, every folder below it; `report`, when given, gets the
// files found on the way (they arrived after their new folder, before it was watched).
void InotifyWatch::WatchTree(const std::string& relative, std::vector<DirectoryChange>* report) {
    std::set<base::FileIdentity> seen;
    std::vector<std::string> pending{relative};
    while (!pending.empty()) {
        std::string current = pending.back();
        pending.pop_back();
        std::string path = current.empty() ? m_folder : base::JoinPath(m_folder, current);
        std::optional<base::FileIdentity> identity = base::IdentityOf(path);
        if (identity && !seen.insert(*identity).second) continue;
        if (!WatchOne(current)) continue;
        if (!m_subtree) continue;
        base::Result<std::vector<base::DirEntry>> entries = base::ListDirectory(path);
        if (!entries) continue;
        for (const base::DirEntry& entry : entries.Value()) {
            std::string child = Join(current, entry.name);
            if (entry.isDirectory) {
                pending.push_back(child);
            } else if (report != nullptr && m_reportedByLook.insert(child).second) {
                report->push_back({ChangeAction::Added, child});
            }
        }
    }
}

void InotifyWatch::DropWatchesUnder(const std::string& relative) {
    for (auto it = m_directories.begin(); it != m_directories.end();) {
        if (it->first != m_rootWatch && IsUnder(it->second, relative)) {
            inotify_rm_watch(m_inotifyFd, it->first);
            it = m_directories.erase(it);
        } else {
            ++it;
        }
    }
}

// The folder's own watch stays through a switch, so nothing in the folder itself is missed.
void InotifyWatch::SetSubtree(bool subtree) {
    if (subtree == m_subtree) return;
    m_subtree = subtree;
    if (subtree) {
        WatchTree("", nullptr);
    } else {
        DropWatchesUnder("");
    }
}

InotifyWatch::Readiness InotifyWatch::Poll(int timeout) const {
    for (;;) {
        pollfd fds[2] = {{m_inotifyFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        int ready = poll(fds, 2, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Readiness::Failed;
        if ((fds[1].revents & POLLIN) != 0) return Readiness::Stopped;
        if ((fds[0].revents & POLLIN) != 0) return Readiness::Events;
        if ((fds[0].revents & (POLLERR | POLLNVAL)) != 0) return Readiness::Failed;
        return Readiness::Quiet;
    }
}

bool InotifyWatch::Drain(std::vector<DirectoryChange>& batch, std::map<unsigned, PendingMove>& pendingMoves) {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        ssize_t length = read(m_inotifyFd, buffer, sizeof buffer);
        if (length > 0) {
            Translate(buffer, static_cast<size_t>(length), batch, pendingMoves);
            continue;
        }
        if (length < 0 && errno == EINTR) continue;
        return length == 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

// A folder renamed inside the tree keeps its watches; only the names they stand for change.
void InotifyWatch::RenameWatched(const std::string& oldRelative, const std::string& newRelative) {
    for (auto& [wd, relative] : m_directories) {
        if (IsUnder(relative, oldRelative)) relative = newRelative + relative.substr(oldRelative.size());
    }
}

// Moves are paired by cookie: `pendingMoves` remembers where in the batch a move out stands
// until its move in arrives, which turns the two into a rename.
void InotifyWatch::Translate(const char* data, size_t length, std::vector<DirectoryChange>& batch,
                             std::map<unsigned, PendingMove>& pendingMoves) {
    size_t offset = 0;
    while (offset + sizeof(inotify_event) <= length) {
        const auto* event = reinterpret_cast<const inotify_event*>(data + offset);
        offset += sizeof(inotify_event) + event->len;
        if (event->mask & IN_Q_OVERFLOW) {
            batch.push_back({ChangeAction::EventsLost, ""});
            // Folders made meanwhile went unseen too; watch them from now on.
            if (m_subtree) WatchTree("", nullptr);
            continue;
        }
        if (event->wd == m_rootWatch && (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED))) {
            m_gone = true;
            continue;
        }
        if (event->mask & IN_IGNORED) {
            m_directories.erase(event->wd);
            continue;
        }
        auto folder = m_directories.find(event->wd);
        // Events of a watch already dropped, and those about a watched folder itself.
        if (folder == m_directories.end() || event->len == 0) continue;
        std::string relative = Join(folder->second, event->name);
        bool isDirectory = (event->mask & IN_ISDIR) != 0;
        if (event->mask & IN_MOVED_FROM) {
            pendingMoves[event->cookie] = {batch.size(), isDirectory};
            batch.push_back({ChangeAction::Removed, relative});
        } else if (event->mask & IN_MOVED_TO) {
            auto from = pendingMoves.find(event->cookie);
            if (from != pendingMoves.end()) {
                size_t at = from->second.index;
                pendingMoves.erase(from);
                std::string oldRelative = batch[at].relativePath;
                batch[at].action = ChangeAction::RenamedOldName;
                batch.insert(batch.begin() + static_cast<long>(at) + 1, {ChangeAction::RenamedNewName, relative});
                for (auto& [cookie, move] : pendingMoves) {
                    if (move.index > at) ++move.index;
                }
                if (isDirectory) RenameWatched(oldRelative, relative);
            } else {
                batch.push_back({ChangeAction::Added, relative});
                if (isDirectory && m_subtree) WatchTree(relative, nullptr);
            }
        } else if (event->mask & IN_CREATE) {
            if (m_reportedByLook.erase(relative) != 0) continue;
            batch.push_back({ChangeAction::Added, relative});
            if (isDirectory && m_subtree) WatchTree(relative, &batch);
        } else if (event->mask & IN_DELETE) {
            batch.push_back({ChangeAction::Removed, relative});
        }
    }
}

base::Result<std::vector<DirectoryChange>> InotifyWatch::Wait(bool subtree) {
    if (m_gone) return base::Error{"the folder is gone: " + m_folder};
    SetSubtree(subtree);
    std::vector<DirectoryChange> batch;
    std::map<unsigned, PendingMove> pendingMoves;
    while (batch.empty() && !m_gone) {
        switch (Poll(-1)) {
            case Readiness::Stopped: return batch;
            case Readiness::Failed: return SystemError("cannot wait for changes in " + m_folder);
            case Readiness::Quiet: continue;
            case Readiness::Events: break;
        }
        if (!Drain(batch, pendingMoves)) return SystemError("cannot read changes in " + m_folder);
    }
    auto start = std::chrono::steady_clock::now();
    bool drained = false;
    while (!m_gone && std::chrono::steady_clock::now() - start < kLongestBurst) {
        Readiness readiness = Poll(kQuietMilliseconds);
        if (readiness == Readiness::Stopped) return std::vector<DirectoryChange>{};
        if (readiness == Readiness::Failed) return SystemError("cannot wait for changes in " + m_folder);
        if (readiness == Readiness::Quiet) {
            drained = true;
            break;
        }
        if (!Drain(batch, pendingMoves)) return SystemError("cannot read changes in " + m_folder);
    }
    // What moved out of the tree is no longer ours to watch.
    for (const auto& [cookie, move] : pendingMoves) {
        if (move.isDirectory) DropWatchesUnder(batch[move.index].relativePath);
    }
    if (drained) m_reportedByLook.clear();
    if (batch.empty()) return base::Error{"the folder is gone: " + m_folder};
    return batch;
}

base::Result<std::unique_ptr<platform::DirectoryWatch>> InotifyWatchFactory::Open(const std::string& folder,
                                                                                 bool subtree) {
    base::Result<std::unique_ptr<InotifyWatch>> watch = InotifyWatch::Create(folder, subtree);
    if (!watch) return watch.GetError();
    return std::unique_ptr<platform::DirectoryWatch>(std::move(watch.Value()));
}

}  // namespace linuxfs
