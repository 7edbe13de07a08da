#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {
sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binding to port 0 lets the system choose a free port; getsockname then reads the chosen number
// back into `port`. The caller owns the returned descriptor.
int BoundSocket(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    sockaddr_in address = Loopback(0);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("cannot bind");
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// send may take only part of the data, so the loop advances until nothing is left. MSG_NOSIGNAL
// turns a write to a closed connection into an error return, where SIGPIPE would otherwise end the
// test process.
bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}
bool SendAll(int fd, const std::string& text) { return SendAll(fd, text.data(), text.size()); }

std::string StatusLine(int status) {
    const char* reason = status == 200 ? "OK" : status == 302 ? "Found" : status == 404 ? "Not Found" : status == 500 ? "Internal Server Error" : "Status";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::chrono::milliseconds lifetime, int maxRequests)
    : deadline_(std::chrono::steady_clock::now() + lifetime), maxRequests_(maxRequests) {
    // The port is known and the socket listening before the thread starts, so a client can connect
    // as soon as the constructor returns.
    listenFd_ = BoundSocket(port_);
    if (listen(listenFd_, 16) != 0) throw std::runtime_error("cannot listen");
    acceptor_ = std::thread([this] { Accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Serve(const std::string& path, std::string body, int status, std::string contentType) {
    std::lock_guard lock(mutex_);
    Route& r = routes_[path];
    // Starting from a fresh Route drops whatever an earlier call set for this path; the path's
    // request count and posted bodies stay.
    r = Route{};
    r.kind = Kind::Body;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
}

void LoopbackHttpServer::Redirect(const std::string& path, const std::string& location) {
    std::lock_guard lock(mutex_);
    Route& r = routes_[path];
    r = Route{};
    r.kind = Kind::Redirect;
    r.status = 302;
    r.location = location;
}

void LoopbackHttpServer::NeverAnswer(const std::string& path) {
    std::lock_guard lock(mutex_);
    routes_[path] = Route{};
    routes_[path].kind = Kind::NeverAnswer;
}

// With 1000 declared and 100 sent, the client reads a header promising 1000 bytes, is sent 100 and
// then meets the reset.
void LoopbackHttpServer::ResetMidBody(const std::string& path, std::size_t declaredBytes, std::size_t sentBytes) {
    std::lock_guard lock(mutex_);
    Route& r = routes_[path];
    r = Route{};
    r.kind = Kind::Reset;
    r.declaredBytes = declaredBytes;
    r.sentBytes = sentBytes;
}

void LoopbackHttpServer::Huge(const std::string& path, std::size_t bytes, bool declareLength) {
    std::lock_guard lock(mutex_);
    Route& r = routes_[path];
    r = Route{};
    r.kind = Kind::Huge;
    r.declaredBytes = bytes;
    r.declareLength = declareLength;
}

int LoopbackHttpServer::RequestsFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
}

std::vector<std::string> LoopbackHttpServer::PostedTo(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = posted_.find(path);
    return found == posted_.end() ? std::vector<std::string>{} : found->second;
}

int LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Takes the mutex itself, which is not recursive, so it must not be called with mutex_ held.
bool LoopbackHttpServer::stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void LoopbackHttpServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // A repeated call, such as the destructor's after an explicit Stop, finds the acceptor
        // already joined and returns.
        if (stopping_ && !acceptor_.joinable()) return;
        stopping_ = true;
        // shutdown wakes handlers blocked on their sockets but leaves the descriptors open, since
        // each handler closes its own.
        for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
    }
    wake_.notify_all();
    // The acceptor goes first because it alone adds to handlers_; after that the list can be
    // walked without the lock. The joins must run outside the mutex, as handlers need it to
    // finish.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& t : handlers_) t.join();
    handlers_.clear();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

int LoopbackHttpServer::ClosedPort() {
    int port = 0;
    close(BoundSocket(port));
    return port;
}

void LoopbackHttpServer::Accept() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Connections count towards the limit even if they never send a request. Returning
            // ends only the accepting; handlers already started carry on.
            if (stopping_ || requests_ >= maxRequests_ || std::chrono::steady_clock::now() >= deadline_) return;
        }
        pollfd waiting{listenFd_, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        ++requests_;
        openFds_.insert(fd);
        handlers_.emplace_back([this, fd] { Handle(fd); });
    }
}

void LoopbackHttpServer::Handle(int fd) {
    // The request line and headers, read for at most two seconds.
    std::string request;
    const auto readUntil = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    char buffer[4096];
    // Reading ends at the blank line after the headers, at 16384 bytes, at the time limit, on a
    // stop or when the peer closes.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 &&
           std::chrono::steady_clock::now() < readUntil && !stopping()) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 20) <= 0) continue;
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
    }
    std::string path;
    const bool post = request.rfind("POST ", 0) == 0;
    // For "GET /a HTTP/1.1" the second space is at index 6, so two characters from index 4 give
    // "/a".
    if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
    if (post) path = request.substr(5, request.find(' ', 5) - 5);
    std::string body;
    if (post) {
        // The body follows the headers: as many bytes as Content-Length says.
        const size_t end = request.find("\r\n\r\n");
        size_t length = 0;
        std::string headers = request.substr(0, end);
        std::transform(headers.begin(), headers.end(), headers.begin(), [](unsigned char c) { return std::tolower(c); });
        // The headers were lowercased so that any spelling matches. The search text is 17
        // characters long, and stoul skips the space after it and stops at the line's end.
        if (const size_t at = headers.find("\r\ncontent-length:"); at != std::string::npos)
            length = std::stoul(headers.substr(at + 17));
        // Part of the body may have arrived with the headers; the loop below reads only the rest.
        body = end == std::string::npos ? "" : request.substr(end + 4);
        while (body.size() < length && std::chrono::steady_clock::now() < readUntil && !stopping()) {
            pollfd readable{fd, POLLIN, 0};
            if (poll(&readable, 1, 20) <= 0) continue;
            const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            body.append(buffer, static_cast<size_t>(got));
        }
    }

    // This 404 stands unless the path has a route.
    Route route;
    route.kind = Kind::Body;
    route.status = 404;
    route.body = "not found";
    {
        std::lock_guard lock(mutex_);
        // Recorded before anything is sent, so a client holding its response already finds the
        // request counted, unknown paths included.
        ++hits_[path];
        if (post) posted_[path].push_back(body);
        if (const auto found = routes_.find(path); found != routes_.end()) route = found->second;
    }

    switch (route.kind) {
        case Kind::Body:
            SendAll(fd, StatusLine(route.status) + "Content-Type: " + (route.contentType.empty() ? "text/plain" : route.contentType) +
                            "\r\nContent-Length: " + std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" + route.body);
            break;
        case Kind::Redirect:
            SendAll(fd, StatusLine(302) + "Location: " + route.location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        case Kind::NeverAnswer: {
            std::unique_lock lock(mutex_);
            // The predicate reads stopping_ directly because the lock is already held. Once the
            // wait ends, the connection closes without a byte sent.
            wake_.wait_until(lock, deadline_, [this] { return stopping_; });
            break;
        }
        case Kind::Reset: {
            SendAll(fd, StatusLine(200) + "Content-Length: " + std::to_string(route.declaredBytes) + "\r\nConnection: close\r\n\r\n");
            SendAll(fd, std::string(route.sentBytes, 'x'));
            linger reset{1, 0};  // closing with a zero linger sends a reset instead of a clean end
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            break;
        }
        case Kind::Huge: {
            std::string head = StatusLine(200);
            if (route.declareLength) head += "Content-Length: " + std::to_string(route.declaredBytes) + "\r\n";
            if (!SendAll(fd, head + "Connection: close\r\n\r\n")) break;
            const std::string chunk(64 * 1024, 'z');
            // 150000 bytes go out as 65536, 65536 and 18928. A client that hangs up makes SendAll
            // fail and ends the loop early.
            for (size_t left = route.declaredBytes; left > 0 && !stopping();) {
                const size_t n = std::min(left, chunk.size());
                if (!SendAll(fd, chunk.data(), n)) break;
                left -= n;
            }
            break;
        }
    }
    {
        // The descriptor leaves the set before it is closed; otherwise Stop could shut down an
        // unrelated one that had been given the same number.
        std::lock_guard lock(mutex_);
        openFds_.erase(fd);
    }
    close(fd);
}
