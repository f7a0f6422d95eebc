#pragma once

#include <future>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "backends/cloud/Descriptor.h"
#include "backends/cloud/http/Message.h"

namespace LocalCloud {

/// Listens on a loopback port and serves each connection on a thread of its own, for as long as the client keeps it.
class Server {
public:
    /// Port 0 picks a free one. Throws when it cannot listen.
    Server(int port, RequestHandler handler);
    /// Breaks every connection and waits for the handlers that are still running.
    ~Server();

    int Port() const { return m_port; }

private:
    void AcceptAll();
    void Start(int socket);
    void Serve(int socket);

    const RequestHandler m_handler;
    const Descriptor m_listener;
    const int m_port;
    std::mutex m_mutex;
    std::map<int, Descriptor> m_sockets;
    std::list<std::future<void>> m_workers;  ///< Only the acceptor touches it while it runs.
    std::thread m_acceptor;
};

}  // namespace LocalCloud
