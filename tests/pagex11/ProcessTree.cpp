#include "ProcessTree.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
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

}  // namespace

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
