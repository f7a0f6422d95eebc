/*
 * Accepts connections on one thread and serves each on a worker started with std::async. The
 * acceptor adds workers and drops finished ones, while m_mutex guards m_sockets, which the
 * acceptor, the workers and the destructor share. Shutting a socket down wakes the thread blocked
 * on it, so the destructor can then wait for that thread.
 */
#include "backends/cloud/http/Server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "backends/cloud/http/Connection.h"

namespace LocalCloud {

namespace {

void SwitchOn(int socket, int level, int option)
{
    const int on = 1;
    ::setsockopt(socket, level, option, &on, sizeof on);
}

/// The result is the port that was bound.
int Listen(int socket, int port)
{
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    SwitchOn(socket, SOL_SOCKET, SO_REUSEADDR);
    OrThrow(::bind(socket, generic, size), "Cannot bind the port");
    OrThrow(::listen(socket, SOMAXCONN), "Cannot listen");
    // With port 0 the system chooses, so the bound address is read back over the requested one.
    OrThrow(::getsockname(socket, generic, &size), "Cannot read the port");
    return ntohs(address.sin_port);
}

}  // namespace

// The thread starts last, when the members it uses exist.
Server::Server(int port, RequestHandler handler)
    : m_handler(std::move(handler)),
      m_listener(OrThrow(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "Cannot create a socket")),
      m_port(Listen(m_listener.Get(), port)),
      m_acceptor(&Server::AcceptAll, this)
{}

Server::~Server()
{
    ::shutdown(m_listener.Get(), SHUT_RDWR);
    // After the join no new socket or worker can appear, so the steps below miss none.
    m_acceptor.join();
    {
        const std::scoped_lock lock(m_mutex);
        for (const auto& [socket, owner] : m_sockets) {
            ::shutdown(socket, SHUT_RDWR);
        }
    }
    // Clearing waits for each std::async future, so the lock is released first: Serve needs it to
    // erase its socket.
    m_workers.clear();
}

void Server::AcceptAll()
{
    for (;;) {
        const int socket = ::accept4(m_listener.Get(), nullptr, nullptr, SOCK_CLOEXEC);
        if (socket >= 0) {
            Start(socket);
        } else if (errno == EINVAL) {  // The listener was shut down.
            return;
        }
    }
}

void Server::Start(int socket)
{
    SwitchOn(socket, IPPROTO_TCP, TCP_NODELAY);
    m_workers.remove_if(
        [](const auto& worker) { return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    // A worker's own erase waits for this lock, so it cannot run before the entry is added.
    const std::scoped_lock lock(m_mutex);
    m_sockets.try_emplace(socket, socket);
    m_workers.push_back(std::async(std::launch::async, &Server::Serve, this, socket));
}

void Server::Serve(int socket)
{
    ServeConnection(socket, m_handler);
    const std::scoped_lock lock(m_mutex);
    m_sockets.erase(socket);
}

}  // namespace LocalCloud
