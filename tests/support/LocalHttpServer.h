#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for one test: canned answers by path, one thread per
// connection, everything stopped and joined when it goes (and after 30 s at the latest).
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string headers;  // extra header lines, each ending in \r\n
        bool hang = false;    // read the request, never answer
    };
    struct Received {
        std::string method;
        std::string path;
        std::string body;
    };

    explicit LocalHttpServer(std::map<std::string, Reply> routes);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path) const;
    // Changes or adds the answer for a path while the server runs.
    void SetRoute(const std::string& path, Reply reply);
    // The requests read so far, in order.
    std::vector<Received> received() const;

    // A port on 127.0.0.1 that nobody listens on.
    static int ClosedPort();

private:
    bool Stopping() const;
    void Accept();
    void Answer(int client);

    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::vector<Received> received_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    const std::chrono::steady_clock::time_point deadline_ =
        std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // only the acceptor adds, before the join
};
