#include "platform/linux/InotifyWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "base/FileSystem.h"
#include "base/TreeWalk.h"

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
    watch->WatchTree("", KnownFolders::LookInside, nullptr);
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
    ssize_t written = write(m_stopFd, &one, sizeof one);
    (void)written;
}

bool InotifyWatch::Stopped() const {
    pollfd fd{m_stopFd, POLLIN, 0};
    return poll(&fd, 1, 0) > 0;
}

// A folder reached a second time (through a link) keeps the name it was first watched under.
InotifyWatch::Watched InotifyWatch::WatchOne(const std::string& relative) {
    std::string path = relative.empty() ? m_folder : base::JoinPath(m_folder, relative);
    int wd = inotify_add_watch(m_inotifyFd, path.c_str(), kMask);
    if (wd < 0) return Watched::Failed;
    bool added = m_directories.emplace(wd, relative).second;
    if (relative.empty()) m_rootWatch = wd;
    return added ? Watched::Added : Watched::Known;
}

// Watches the folder and, with subtree, every folder below it, walking the tree as the list's
// scan does; `report`, when given, gets the files found on the way (they arrived after their
// new folder, before it was watched).
void InotifyWatch::WatchTree(const std::string& relative, KnownFolders known, std::vector<DirectoryChange>* report) {
    const base::TreeVisitor visitor{
        .folder = [&](const base::WalkedName& folder) {
            Watched watched = WatchOne(folder.relativePath);
            if (watched == Watched::Failed || !m_subtree) return base::LookInside::No;
            if (watched == Watched::Known && known == KnownFolders::PassOver) return base::LookInside::No;
            return base::LookInside::Yes;
        },
        .name = [&](const base::WalkedName& file) {
            if (report != nullptr && m_reportedByLook.insert(file.relativePath).second) {
                report->push_back({ChangeAction::Added, file.relativePath});
            }
        },
    };
    base::WalkTree(m_folder, relative, base::Subfolders::Enter, visitor);
}

void InotifyWatch::DropWatchesUnder(const std::string& relative) {
    for (const auto& taken : TakeWatchesUnder(relative)) inotify_rm_watch(m_inotifyFd, taken.first);
}

// The watches of the folder and of everything below it leave the tree's map, still set.
std::map<int, std::string> InotifyWatch::TakeWatchesUnder(const std::string& relative) {
    std::map<int, std::string> taken;
    for (auto it = m_directories.begin(); it != m_directories.end();) {
        if (it->first != m_rootWatch && IsUnder(it->second, relative)) {
            taken.insert(m_directories.extract(it++));
        } else {
            ++it;
        }
    }
    return taken;
}

// The folder's own watch stays through a switch, so nothing in the folder itself is missed.
void InotifyWatch::SetSubtree(bool subtree) {
    if (subtree == m_subtree) return;
    m_subtree = subtree;
    if (subtree) {
        WatchTree("", KnownFolders::LookInside, nullptr);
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
void InotifyWatch::ReturnWatches(const PendingMove& move, const std::string& oldRelative,
                                 const std::string& newRelative) {
    for (const auto& [wd, relative] : move.watches) {
        m_directories[wd] = newRelative + relative.substr(oldRelative.size());
    }
}

// A folder that moved out and came back by another way (moved in again, not renamed) was
// watched anew on its return, under the same descriptors: only those still unclaimed go.
void InotifyWatch::DropWatchesLeftOut(const std::map<unsigned, PendingMove>& pendingMoves) {
    for (const auto& [cookie, move] : pendingMoves) {
        for (const auto& [wd, relative] : move.watches) {
            if (!m_directories.contains(wd)) inotify_rm_watch(m_inotifyFd, wd);
        }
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
            if (m_subtree) WatchTree("", KnownFolders::LookInside, nullptr);
            continue;
        }
        if (event->wd == m_rootWatch && (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED))) {
            m_gone = true;
            continue;
        }
        if (event->mask & IN_IGNORED) {
            m_directories.erase(event->wd);
            for (auto& [cookie, move] : pendingMoves) move.watches.erase(event->wd);
            continue;
        }
        auto folder = m_directories.find(event->wd);
        // Events of a watch already dropped, and those about a watched folder itself.
        if (folder == m_directories.end() || event->len == 0) continue;
        std::string relative = Join(folder->second, event->name);
        bool isDirectory = (event->mask & IN_ISDIR) != 0;
        if (event->mask & IN_MOVED_FROM) {
            PendingMove& move = pendingMoves[event->cookie];
            move.index = batch.size();
            if (isDirectory) move.watches = TakeWatchesUnder(relative);
            batch.push_back({ChangeAction::Removed, relative});
        } else if (event->mask & IN_MOVED_TO) {
            auto from = pendingMoves.find(event->cookie);
            if (from != pendingMoves.end()) {
                size_t at = from->second.index;
                std::string oldRelative = batch[at].relativePath;
                ReturnWatches(from->second, oldRelative, relative);
                pendingMoves.erase(from);
                batch[at].action = ChangeAction::RenamedOldName;
                batch.insert(batch.begin() + static_cast<long>(at) + 1, {ChangeAction::RenamedNewName, relative});
                for (auto& [cookie, move] : pendingMoves) {
                    if (move.index > at) ++move.index;
                }
            } else {
                batch.push_back({ChangeAction::Added, relative});
                if (isDirectory && m_subtree) WatchTree(relative, KnownFolders::PassOver, nullptr);
            }
        } else if (event->mask & IN_CREATE) {
            if (m_reportedByLook.erase(relative) != 0) continue;
            batch.push_back({ChangeAction::Added, relative});
            if (isDirectory && m_subtree) WatchTree(relative, KnownFolders::PassOver, &batch);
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
    DropWatchesLeftOut(pendingMoves);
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
