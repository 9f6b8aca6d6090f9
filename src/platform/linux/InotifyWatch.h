#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/DirectoryWatch.h"

namespace linuxfs {

// A folder watch on inotify: one watch per directory (the folder alone, or every folder below
// it with `subtree`), names only, no contents, all set up when the watch is created. A move
// within the watched tree comes as a rename (old name, new name), a move out of it as a
// removal and a move into it as an addition. A folder that arrives with `subtree` is watched
// at once; of a folder made in the tree (mkdir, a copy) the files already in it when its watch
// began are reported as added, since they came after it, while a folder moved in brings its
// files without reporting them. A queue overflow comes as one EventsLost record.
//
// The tree is walked as the list's scan walks it (base::WalkTree), so the watch covers the
// folders the list is made from and no others: never a kernel pseudo file system, nothing a
// link leads to outside the folder. A folder on a pseudo file system cannot be watched at all.
//
// Wait gathers a burst: everything already waiting, and more while it keeps coming close
// behind, so that a copy of many files gives few batches. It sleeps in poll() on the inotify
// descriptor and an eventfd, which Stop writes. Wait from one thread; Stop from any.
class InotifyWatch final : public platform::DirectoryWatch {
public:
    static base::Result<std::unique_ptr<InotifyWatch>> Create(const std::string& folder, bool subtree);
    ~InotifyWatch() override;
    InotifyWatch(const InotifyWatch&) = delete;
    InotifyWatch& operator=(const InotifyWatch&) = delete;

    base::Result<std::vector<platform::DirectoryChange>> Wait(bool subtree) override;
    void Stop() override;
    bool Stopped() const override;

private:
    // A move out whose move in has not been seen (yet). A folder's watches leave the tree with
    // it and come back when it does; those of a folder that stays out are dropped, each by its
    // watch descriptor, when the batch ends.
    struct PendingMove {
        size_t index = 0;  // of its record in the batch
        std::map<int, std::string> watches;  // watch descriptor -> path it had in the tree
    };
    enum class Readiness { Events, Quiet, Stopped, Failed };
    enum class Watched { Failed, Added, Known };
    // What a walk of the tree does at a folder that has a watch already: looks inside (to find
    // the folders that lack one), or passes over it (a folder reached again through a link).
    enum class KnownFolders { LookInside, PassOver };

    InotifyWatch(std::string folder, int inotifyFd, int stopFd);
    void SetSubtree(bool subtree);
    void WatchTree(const std::string& relative, KnownFolders known, std::vector<platform::DirectoryChange>* report);
    Watched WatchOne(const std::string& relative);
    void DropWatchesUnder(const std::string& relative);
    std::map<int, std::string> TakeWatchesUnder(const std::string& relative);
    Readiness Poll(int timeout) const;
    // Reads everything the queue holds into the batch; false on a read error.
    bool Drain(std::vector<platform::DirectoryChange>& batch, std::map<unsigned, PendingMove>& pendingMoves);
    void Translate(const char* data, size_t length, std::vector<platform::DirectoryChange>& batch,
                   std::map<unsigned, PendingMove>& pendingMoves);
    void ReturnWatches(const PendingMove& move, const std::string& oldRelative, const std::string& newRelative);
    void DropWatchesLeftOut(const std::map<unsigned, PendingMove>& pendingMoves);

    std::string m_folder;
    int m_inotifyFd;
    int m_stopFd;
    int m_rootWatch = -1;
    bool m_subtree = false;
    // The folder itself was deleted, moved away or unmounted: the watch has ended.
    bool m_gone = false;
    std::map<int, std::string> m_directories;  // watch descriptor -> path relative to the folder
    // Files a new folder's first look reported, whose own creation may still be queued: that
    // record is dropped so the file is not reported twice. Cleared once the queue was drained.
    std::set<std::string> m_reportedByLook;
};

class InotifyWatchFactory final : public platform::DirectoryWatchFactory {
public:
    base::Result<std::unique_ptr<platform::DirectoryWatch>> Open(const std::string& folder, bool subtree) override;
};

}  // namespace linuxfs
