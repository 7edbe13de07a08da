#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

// Downloads on a worker thread of its own (libcurl inside), with every result delivered on the
// main thread: Pump hands each completed request to its callback, and the engine calls it once a
// frame (see Runtime's frame order). Nothing here ever blocks the main thread on the network.
//
// Only http, https and file addresses are fetched; redirects may lead to http and https only.
// Destroying the client cancels whatever is still running without waiting for any server (nor
// for a name server still looking a host up).
//
// Everything but the worker runs on the main thread: call nothing from elsewhere.
class HttpClient {
public:
    using RequestId = std::uint64_t;  // 0 is never handed out
    using Callback = std::function<void(const HttpResponse&)>;
    using ReachabilityCallback = std::function<void(bool reachable)>;

    // Reachability probes give up after this long.
    static constexpr std::chrono::milliseconds kReachabilityTimeout{3000};

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a download. done runs from a later Pump, never from inside Get. With an owner, done
    // is skipped once the owner has been destroyed (a component that asked and went away).
    RequestId Get(HttpRequest request, Callback done, Trackable* owner = nullptr);
    // Sends `body` with the given Content-Type as an HTTP POST and delivers the answer like Get:
    // ok for a status 200..299. Only http and https addresses are posted to (anything else fails
    // with an error), and a POST follows no redirect (a 3xx answer is a failure).
    RequestId Post(HttpRequest request, std::string body, std::string contentType, Callback done,
                   Trackable* owner = nullptr);
    // Whether a server can be reached for the configuration base address: false for "none" or an
    // address that is not http, https or file; true for a file address or one of this machine;
    // otherwise true when the host resolves and accepts a connection within
    // kReachabilityTimeout. done runs from a later Pump, like Get's.
    RequestId CheckReachable(const std::string& base, ReachabilityCallback done, Trackable* owner = nullptr);
    // Stops a request; its callback never runs. Unknown or finished ids are ignored.
    void Cancel(RequestId id);

    // Runs the callbacks of the requests that finished since the last call. Returns how many ran.
    int Pump();
    // Requests whose callbacks have not run yet (nor been cancelled).
    std::size_t pendingCount() const { return callbacks_.size(); }

private:
    struct Job;
    struct Finished {
        RequestId id;
        HttpResponse response;
    };
    struct Waiting {
        Callback done;
        bool hasOwner = false;
        Ref<Trackable> owner;
    };
    struct Upload {
        std::string body;
        std::string contentType;
    };
    RequestId Submit(HttpRequest request, bool connectOnly, Callback done, Trackable* owner,
                     std::optional<Upload> upload = std::nullopt);
    void Finish(RequestId id, HttpResponse response);  // worker or main thread
    void Work();

    RequestId nextId_ = 1;
    std::map<RequestId, Waiting> callbacks_;  // main thread only

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<RequestId> cancelled_;
    std::vector<Finished> finished_;
    bool stopping_ = false;

    void* multi_ = nullptr;  // the worker's CURLM; curl_multi_wakeup may be called from any thread
    std::thread worker_;
};
