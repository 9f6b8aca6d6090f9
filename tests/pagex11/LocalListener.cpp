#include "LocalListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace page::test {

LocalListener::LocalListener(Kind kind) : m_kind(kind) {
    m_socket = socket(AF_INET, (kind == Kind::Udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (kind == Kind::Tcp && listen(m_socket, 64) != 0) ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (m_socket >= 0) close(m_socket);
        throw std::runtime_error("cannot open a local listener");
    }
    m_port = ntohs(address.sin_port);
}

LocalListener::~LocalListener() { close(m_socket); }

int LocalListener::Arrivals() {
    for (;;) {
        if (m_kind == Kind::Udp) {
            char datagram[2048];
            if (recv(m_socket, datagram, sizeof datagram, 0) < 0) break;
        } else {
            const int connection = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) break;
            close(connection);
        }
        ++m_arrivals;
    }
    return m_arrivals;
}

}  // namespace page::test
