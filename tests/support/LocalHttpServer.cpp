/*
 * Serves canned replies over loopback sockets. The constructor opens the listener and starts one
 * acceptor thread, which gives each client its own thread that reads a request, records it, looks
 * up the reply and closes the connection. The routes and the recorded requests are shared with the
 * test's thread and guarded by one mutex. All loops wait in short steps and check Stopping, so the
 * destructor's joins end soon.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

using namespace std::chrono_literals;

LocalHttpServer::LocalHttpServer(std::map<std::string, Reply> routes) : routes_(std::move(routes)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, which lets the system pick a free one; getsockname then reads it back for
    // Url.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ADD_FAILURE() << "the test server could not listen on 127.0.0.1";
    }
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listener as soon as it runs.
    acceptor_ = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // The acceptor goes first: once it has ended, nobody adds to the list of connection threads
    // and it can be walked without a lock. The listener is closed after that, as the acceptor
    // polls it.
    acceptor_.join();
    for (std::thread& connection : connections_) {
        connection.join();
    }
    ::close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::SetRoute(const std::string& path, Reply reply) {
    const std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

std::vector<LocalHttpServer::Received> LocalHttpServer::received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

// Binds to a port the system picks, never listens, and closes the socket again, so a connection to
// that port is refused as long as nothing else takes it.
int LocalHttpServer::ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
}

bool LocalHttpServer::Stopping() const {
    return stop_ || std::chrono::steady_clock::now() > deadline_;
}

void LocalHttpServer::Accept() {
    while (!Stopping()) {
        pollfd waiting{listener_, POLLIN, 0};
        // Waits at most 20 ms, since a plain accept would block and never notice the stop flag.
        if (::poll(&waiting, 1, 20) > 0) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) {
                connections_.emplace_back([this, client] { Answer(client); });
            }
        }
    }
}

namespace {

// Header names may come in any case, so the search runs on a lower-case copy. The 15 skips
// "content-length:", and strtoul passes over the space after it. Without the header the body
// counts as empty.
size_t ContentLength(const std::string& head) {
    std::string lower = head;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const size_t at = lower.find("content-length:");
    return at == std::string::npos ? 0 : std::strtoul(lower.c_str() + at + 15, nullptr, 10);
}

}  // namespace

void LocalHttpServer::Answer(int client) {
    std::string request;
    char buffer[1024];
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    while (!Stopping()) {
        if (headEnd == std::string::npos) {
            headEnd = request.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                // The whole request is the head, the four bytes of the blank line and the body: a
                // head of 40 bytes with a content length of 5 makes 49.
                wanted = headEnd + 4 + ContentLength(request.substr(0, headEnd));
            }
        }
        if (headEnd != std::string::npos && request.size() >= wanted) {
            break;
        }
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 20) <= 0) {
            continue;
        }
        const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<size_t>(got));
    }
    // The path lies between the first two spaces: for "GET /a HTTP/1.1" the start is 4 and the
    // path is "/a".
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply{404, "no such page", "", false};
    {
        // The reply is copied under the lock, which is released before any waiting or sending, so
        // a hanging route does not block SetRoute or other clients.
        const std::lock_guard lock(mutex_);
        received_.push_back({request.substr(0, request.find(' ')), path,
                             headEnd == std::string::npos ? "" : request.substr(headEnd + 4)});
        const auto route = routes_.find(path);
        if (route != routes_.end()) {
            reply = route->second;
        }
    }
    while (reply.hang && !Stopping()) {
        std::this_thread::sleep_for(10ms);
    }
    // The extra headers run straight into the blank line, which is why each must bring its own
    // \r\n. MSG_NOSIGNAL keeps a client that has already left from ending the process with
    // SIGPIPE.
    const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) +
                               " Canned\r\nContent-Length: " + std::to_string(reply.body.size()) +
                               "\r\nConnection: close\r\n" + reply.headers + "\r\n" + reply.body;
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::close(client);
}
