#include "ProcessTree.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace page::test {

namespace {

// Each process's parent, from the fourth field of /proc/PID/stat (after the name in brackets).
std::multimap<pid_t, pid_t> ChildrenByParent() {
    std::multimap<pid_t, pid_t> children;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return children;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = pid_t(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) continue;
        std::istringstream fields(stat.substr(nameEnd + 1));
        std::string state;
        pid_t parent = 0;
        if (fields >> state >> parent) children.emplace(parent, pid);
    }
    closedir(proc);
    return children;
}

// The inodes of the sockets among the process's open files.
std::set<std::string> SocketInodes(pid_t pid) {
    std::set<std::string> inodes;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* files = opendir(folder.c_str());
    if (files == nullptr) return inodes;
    while (const dirent* file = readdir(files)) {
        char target[128];
        const ssize_t length = readlink((folder + "/" + file->d_name).c_str(), target, sizeof target - 1);
        const std::string link(target, size_t(std::max<ssize_t>(length, 0)));
        if (link.rfind("socket:[", 0) == 0) inodes.insert(link.substr(8, link.size() - 9));
    }
    closedir(files);
    return inodes;
}

// An address as /proc/net/udp and udp6 write it: the bytes of each 32-bit word in the
// machine's order, so the address's first byte is the word's last pair of digits.
bool IsMulticast(const std::string& address) {
    const int first = address.size() >= 8 ? std::stoi(address.substr(6, 2), nullptr, 16) : 0;
    return address.size() == 8 + 5 ? first >= 224 && first <= 239 : first == 0xff;
}

}  // namespace

std::vector<std::string> MulticastSockets(pid_t pid) {
    const std::set<std::string> inodes = SocketInodes(pid);
    std::vector<std::string> found;
    for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);  // the heading
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
                  timeout >> inode)) {
                continue;
            }
            if (inodes.contains(inode) && IsMulticast(local)) found.push_back(local);
        }
    }
    return found;
}

std::vector<Descendant> Descendants(pid_t root) {
    const std::multimap<pid_t, pid_t> children = ChildrenByParent();
    std::vector<Descendant> found;
    std::vector<Descendant> next{{root, 0}};
    while (!next.empty()) {
        const Descendant parent = next.back();
        next.pop_back();
        const auto [first, last] = children.equal_range(parent.pid);
        for (auto child = first; child != last; ++child) {
            found.push_back({child->second, parent.depth + 1});
            next.push_back(found.back());
        }
    }
    return found;
}

std::string StatusField(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            const size_t value = line.find_first_not_of(" \t", name.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return {};
}

std::string NamespaceOf(pid_t pid, const std::string& kind) {
    char target[256];
    const std::string link = "/proc/" + std::to_string(pid) + "/ns/" + kind;
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, size_t(length)) : std::string();
}

}  // namespace page::test
