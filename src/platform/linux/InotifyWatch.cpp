#include "platform/linux/InotifyWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/FileSystem.h"

namespace linuxfs {

namespace {

constexpr uint32_t kMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                           IN_ONLYDIR | IN_EXCL_UNLINK;
// How long the second half of a move may keep us waiting before the first counts alone.
constexpr int kMovePairMilliseconds = 20;

base::Error SystemError(const std::string& what) { return base::Error{what + ": " + std::strerror(errno)}; }

std::string Join(const std::string& relative, const std::string& name) {
    return relative.empty() ? name : relative + "/" + name;
}

}  // namespace

base::Result<std::unique_ptr<InotifyWatch>> InotifyWatch::Create(const std::string& folder) {
    if (!base::IsDirectory(folder)) return base::Error{"no such folder: " + folder};
    int inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd < 0) return SystemError("inotify");
    int stopFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (stopFd < 0) {
        close(inotifyFd);
        return SystemError("eventfd");
    }
    return std::unique_ptr<InotifyWatch>(new InotifyWatch(folder, inotifyFd, stopFd));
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

bool InotifyWatch::WatchOne(const std::string& relative) {
    std::string path = relative.empty() ? m_folder : base::JoinPath(m_folder, relative);
    int wd = inotify_add_watch(m_inotifyFd, path.c_str(), kMask);
    if (wd < 0) return false;
    m_directories[wd] = relative;
    return true;
}

// Watches the folder and, with subtree, every folder below it; `report`, when given, gets the
// files found on the way (they arrived before their folder was watched).
void InotifyWatch::WatchTree(const std::string& relative, std::vector<platform::DirectoryChange>* report) {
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
            } else if (report != nullptr) {
                report->push_back({platform::ChangeAction::Added, child});
            }
        }
    }
}

base::Status InotifyWatch::Rewatch(bool subtree) {
    for (const auto& [wd, relative] : m_directories) inotify_rm_watch(m_inotifyFd, wd);
    m_directories.clear();
    m_subtree = subtree;
    WatchTree("", nullptr);
    if (m_directories.empty()) return SystemError("cannot watch " + m_folder);
    m_watching = true;
    return {};
}

bool InotifyWatch::ReadEvents(int timeout, std::vector<char>& buffer) {
    pollfd fds[2] = {{m_inotifyFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    int ready = poll(fds, 2, timeout);
    if (ready <= 0 || (fds[1].revents & POLLIN) != 0) return false;
    buffer.resize(64 * 1024);
    ssize_t length = read(m_inotifyFd, buffer.data(), buffer.size());
    if (length <= 0) {
        buffer.clear();
        return false;
    }
    buffer.resize(static_cast<size_t>(length));
    return true;
}

// A folder renamed inside the tree keeps its watches; only the names they stand for change.
void InotifyWatch::RenameWatched(const std::string& oldRelative, const std::string& newRelative) {
    for (auto& [wd, relative] : m_directories) {
        if (relative == oldRelative) {
            relative = newRelative;
        } else if (relative.rfind(oldRelative + "/", 0) == 0) {
            relative = newRelative + relative.substr(oldRelative.size());
        }
    }
}

std::string InotifyWatch::Relative(int wd, const char* name) const {
    auto it = m_directories.find(wd);
    std::string folder = it == m_directories.end() ? std::string() : it->second;
    return Join(folder, name);
}

// Moves are paired by cookie: `pendingMoves` remembers where in the batch a move out stands
// until its move in arrives, which turns the two into a rename.
void InotifyWatch::Translate(const std::vector<char>& buffer, std::vector<platform::DirectoryChange>& batch,
                             std::map<unsigned, size_t>& pendingMoves) {
    using platform::ChangeAction;
    size_t offset = 0;
    while (offset + sizeof(inotify_event) <= buffer.size()) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
        offset += sizeof(inotify_event) + event->len;
        if (event->mask & IN_IGNORED) {
            m_directories.erase(event->wd);
            continue;
        }
        if (event->len == 0) continue;  // about the folder itself, or a lost-events marker
        std::string relative = Relative(event->wd, event->name);
        bool isDirectory = (event->mask & IN_ISDIR) != 0;
        if (event->mask & IN_MOVED_FROM) {
            pendingMoves[event->cookie] = batch.size();
            batch.push_back({ChangeAction::Removed, relative});
        } else if (event->mask & IN_MOVED_TO) {
            auto from = pendingMoves.find(event->cookie);
            if (from != pendingMoves.end()) {
                size_t at = from->second;
                pendingMoves.erase(from);
                std::string oldRelative = batch[at].relativePath;
                batch[at].action = ChangeAction::RenamedOldName;
                batch.insert(batch.begin() + static_cast<long>(at) + 1, {ChangeAction::RenamedNewName, relative});
                for (auto& [cookie, index] : pendingMoves) {
                    if (index > at) ++index;
                }
                if (isDirectory) RenameWatched(oldRelative, relative);
            } else {
                batch.push_back({ChangeAction::Added, relative});
                if (isDirectory && m_subtree) WatchTree(relative, &batch);
            }
        } else if (event->mask & IN_CREATE) {
            batch.push_back({ChangeAction::Added, relative});
            if (isDirectory && m_subtree) WatchTree(relative, &batch);
        } else if (event->mask & IN_DELETE) {
            batch.push_back({ChangeAction::Removed, relative});
        }
    }
}

base::Result<std::vector<platform::DirectoryChange>> InotifyWatch::Wait(bool subtree) {
    if (!m_watching || subtree != m_subtree) {
        base::Status watched = Rewatch(subtree);
        if (!watched) return watched.GetError();
    }
    std::vector<platform::DirectoryChange> batch;
    std::map<unsigned, size_t> pendingMoves;
    std::vector<char> buffer;
    while (batch.empty()) {
        if (!ReadEvents(-1, buffer)) {
            if (Stopped()) return batch;
            continue;
        }
        Translate(buffer, batch, pendingMoves);
        // The move in of a pair may still be on its way; give it a moment before the move out
        // counts as a removal.
        while (!pendingMoves.empty() && ReadEvents(kMovePairMilliseconds, buffer)) Translate(buffer, batch, pendingMoves);
    }
    return batch;
}

base::Result<std::unique_ptr<platform::DirectoryWatch>> InotifyWatchFactory::Open(const std::string& folder) {
    base::Result<std::unique_ptr<InotifyWatch>> watch = InotifyWatch::Create(folder);
    if (!watch) return watch.GetError();
    return std::unique_ptr<platform::DirectoryWatch>(std::move(watch.Value()));
}

}  // namespace linuxfs
