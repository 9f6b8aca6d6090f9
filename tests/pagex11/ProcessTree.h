#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace page::test {

// A process below another, with how deep: 1 for a child, 2 for a grandchild.
struct Descendant {
    pid_t pid;
    int depth;
};

// The processes below `root`, read from /proc.
std::vector<Descendant> Descendants(pid_t root);
// A field of /proc/PID/status ("Seccomp" gives "2" for a filter); empty when missing.
std::string StatusField(pid_t pid, const std::string& name);
// Which namespace of a kind ("user", "pid", "net") the process is in; empty when unreadable.
std::string NamespaceOf(pid_t pid, const std::string& kind);
// The UDP sockets the process holds that are bound to a multicast address (which joins the
// group, and so speaks to the local network), as /proc/net/udp writes their address.
std::vector<std::string> MulticastSockets(pid_t pid);

}  // namespace page::test
