#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port, never any other address) for the
// network tests: it serves in-memory files by path and can be told to misbehave on a path in
// each way a real server can. GET and POST are answered alike (a POST's body is kept, see
// PostedTo). Every connection gets one response and is closed. It stops by
// itself after `lifetime` or `maxRequests` connections, and when destroyed; a request for an
// unknown path gets 404.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::chrono::milliseconds lifetime = std::chrono::seconds(60), int maxRequests = 200);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path (path starts with '/').
    std::string Url(const std::string& path) const;

    void Serve(const std::string& path, std::string body, int status = 200, std::string contentType = "text/plain");
    void Redirect(const std::string& path, const std::string& location);
    // Reads the request and then says nothing until the server stops.
    void NeverAnswer(const std::string& path);
    // Announces declaredBytes, sends sentBytes of them, then resets the connection.
    void ResetMidBody(const std::string& path, std::size_t declaredBytes, std::size_t sentBytes);
    // Sends a body of `bytes` bytes, with a Content-Length header or without one (then the end
    // of the body is the end of the connection).
    void Huge(const std::string& path, std::size_t bytes, bool declareLength);

    // Requests received for a path, and in all.
    int RequestsFor(const std::string& path) const;
    int requests() const;
    // The bodies of the POST requests received for a path, in the order they came.
    std::vector<std::string> PostedTo(const std::string& path) const;

    // Stops accepting, releases waiting handlers and closes every connection.
    void Stop();

    // A port of 127.0.0.1 on which nothing listens (bound and closed again).
    static int ClosedPort();

private:
    enum class Kind { Body, Redirect, NeverAnswer, Reset, Huge };
    struct Route {
        Kind kind = Kind::Body;
        int status = 200;
        std::string body;
        std::string contentType;
        std::string location;
        std::size_t declaredBytes = 0, sentBytes = 0;
        bool declareLength = true;
    };
    void Accept();
    void Handle(int fd);
    bool stopping() const;

    int listenFd_ = -1;
    int port_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    int maxRequests_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::vector<std::string>> posted_;
    int requests_ = 0;
    std::set<int> openFds_;
    std::vector<std::thread> handlers_;
    std::thread acceptor_;
};
