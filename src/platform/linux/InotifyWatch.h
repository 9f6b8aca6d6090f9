#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/DirectoryWatch.h"

namespace linuxfs {

// A folder watch on inotify: one watch per directory (the folder alone, or every folder below
// it with `subtree`), names only, no contents. A move within the watched tree comes as a
// rename (old name, new name), a move out of it as a removal and a move into it as an
// addition; a folder that arrives with `subtree` is watched at once and the files it already
// holds are reported as added. Waiting sleeps in poll() on the inotify descriptor and an
// eventfd, which Stop writes. Wait from one thread; Stop from any.
class InotifyWatch final : public platform::DirectoryWatch {
public:
    static base::Result<std::unique_ptr<InotifyWatch>> Create(const std::string& folder);
    ~InotifyWatch() override;

    base::Result<std::vector<platform::DirectoryChange>> Wait(bool subtree) override;
    void Stop() override;
    bool Stopped() const override;

private:
    InotifyWatch(std::string folder, int inotifyFd, int stopFd);
    base::Status Rewatch(bool subtree);
    void WatchTree(const std::string& relative, std::vector<platform::DirectoryChange>* report);
    bool WatchOne(const std::string& relative);
    // Reads what is there; waits up to `timeout` ms for it (-1: until something or Stop).
    bool ReadEvents(int timeout, std::vector<char>& buffer);
    void Translate(const std::vector<char>& buffer, std::vector<platform::DirectoryChange>& batch,
                   std::map<unsigned, size_t>& pendingMoves);
    std::string Relative(int wd, const char* name) const;
    void RenameWatched(const std::string& oldRelative, const std::string& newRelative);

    std::string m_folder;
    int m_inotifyFd;
    int m_stopFd;
    bool m_subtree = false;
    bool m_watching = false;
    std::map<int, std::string> m_directories;  // watch descriptor -> path relative to the folder
};

class InotifyWatchFactory final : public platform::DirectoryWatchFactory {
public:
    base::Result<std::unique_ptr<platform::DirectoryWatch>> Open(const std::string& folder) override;
};

}  // namespace linuxfs
