#pragma once

namespace page::test {

// A socket of the test's own on 127.0.0.1, at a port the system picks, that counts what
// reaches it and answers nothing: datagrams for UDP, connections for TCP (the system
// completes them before anyone accepts).
class LocalListener {
public:
    enum class Kind { Udp, Tcp };

    explicit LocalListener(Kind kind);
    ~LocalListener();
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    int Port() const { return m_port; }
    // Everything that arrived since the listener opened.
    int Arrivals();

private:
    const Kind m_kind;
    int m_socket = -1;
    int m_port = 0;
    int m_arrivals = 0;
};

}  // namespace page::test
