/*
 * Runs HTTP, HTTPS and file transfers on one worker thread and delivers the answers on the thread
 * that calls Pump. Submit stores the callback in callbacks_ and queues a Job; Work drives the jobs
 * through a curl multi handle and puts their outcomes in finished_, from which Pump runs the
 * callbacks. mutex_ guards stopping_ and the lists the two sides exchange. callbacks_ and nextId_
 * are used without it, so requesting, cancelling and pumping belong on one thread.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "platform/net/Url.h"

namespace {
// curl's global set-up is per process, so all clients share this flag; a client constructed at the
// same moment on another thread waits until the set-up is done.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string SizeText(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }
}  // namespace

// One transfer as the worker sees it.
struct HttpClient::Job {
    RequestId id = 0;
    HttpRequest request;
    bool connectOnly = false;  // a reachability probe: connect, transfer nothing
    std::optional<std::string> postBody;  // a POST of these bytes
    std::string contentType;
    // curl keeps a pointer to this list rather than a copy, so it must outlive the transfer; the
    // destructor frees it after the easy handle.
    curl_slist* headers = nullptr;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    // curl writes here during the transfer, and easy also holds the Job's own address. A Job
    // therefore must not move: the queues pass its unique_ptr along, which leaves the object in
    // place.
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        Job& job = *static_cast<Job*>(user);
        const size_t bytes = size * count;
        // A body of exactly maxBodyBytes passes. With a limit of 100 and 90 bytes held, a chunk of
        // 20 would make 110 and is dropped whole, leaving the 90. tooLarge records the cause,
        // because curl will report only a failed write.
        if (job.body.size() + bytes > job.request.maxBodyBytes) {
            job.tooLarge = true;
            return 0;  // anything but `bytes` makes curl abort the transfer
        }
        job.body.append(data, bytes);
        return bytes;
    }

    bool Prepare() {
        easy = curl_easy_init();
        if (!easy) return false;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no alarm signals on a worker thread
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, postBody ? "http,https" : "http,https,file");
        // A request may name a file address itself, but a redirect may not lead to one.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // A redirected POST would arrive as a GET without its body: a POST follows none.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, postBody ? 0L : 1L);
        if (postBody) {
            // The size has to be set before the copy: curl then copies that many bytes, where it
            // would otherwise stop at the first zero byte of the body.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
            headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
            // No "100-continue" round trip for a small body.
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        }
        // curl reads −1 as unlimited redirects, so negative values become 0.
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, request.maxRedirects)));
        // To curl a 0 here means its own default, and for the total timeout below no limit at all,
        // so both are raised to at least 1 ms.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max<long long>(1, request.connectTimeout.count())));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, request.totalTimeout.count())));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "rickshaw-rally");
        // Cancelling a transfer whose host name is still being looked up must not wait for the
        // name server: the look-up thread is left to finish on its own.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        if (connectOnly) {
            curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
        } else {
            // A declared length over the limit fails at once; the write callback catches the rest.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Job::Write);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        }
        return true;
    }

    HttpResponse Result(CURLcode code) {
        HttpResponse response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        char* effective = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
            response.finalUrl = effective;
        const bool isFile = Url::Scheme(response.finalUrl) == "file";
        // The size limit comes first, since an aborted write also sets a curl error that would
        // hide the reason. The HTTP status comes last because curl counts a completed 404 as
        // success. Probes and files have no such status to judge. A POST answered with 302 ends as
        // "HTTP 302", as it follows no redirect.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the body is larger than the limit of " + SizeText(request.maxBodyBytes);
        } else if (code != CURLE_OK) {
            response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        } else if (!connectOnly && !isFile && (status < 200 || status > 299)) {
            response.error = "HTTP " + std::to_string(status);
        }
        response.ok = response.error.empty();
        // Handed over on failure too, so a 404's page or a partly received body can accompany an
        // error.
        response.body = std::move(body);
        return response;
    }

    ~Job() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

HttpClient::HttpClient() {
    InitCurlOnce();
    // Created before the thread starts, because Work reads multi_ straight away.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Work(); });
}

// Does not wait for open transfers to complete; their callbacks never run. The join must precede
// the clean-up, as Work still detaches its handles from multi_ on its way out.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient::RequestId HttpClient::Get(HttpRequest request, Callback done, Trackable* owner) {
    return Submit(std::move(request), false, std::move(done), owner);
}

HttpClient::RequestId HttpClient::Post(HttpRequest request, std::string body, std::string contentType, Callback done,
                                       Trackable* owner) {
    return Submit(std::move(request), false, std::move(done), owner, Upload{std::move(body), std::move(contentType)});
}

HttpClient::RequestId HttpClient::CheckReachable(const std::string& base, ReachabilityCallback done, Trackable* owner) {
    Callback toBool = [done = std::move(done)](const HttpResponse& response) {
        if (done) done(response.ok);
    };
    // "none" and unsupported addresses answer false; file and loopback addresses answer true with
    // no connection tried. For the rest a probe succeeds once the connection stands, without
    // asking for a page.
    const bool known = base != "none" && Url::IsSupported(base);
    if (!known || Url::Scheme(base) == "file" || Url::IsLoopback(base)) {
        // Answered without the network, but still from a later Pump, as every answer is.
        const RequestId id = nextId_++;
        callbacks_[id] = Waiting{std::move(toBool), owner != nullptr, Ref<Trackable>(owner)};
        HttpResponse answer;
        answer.ok = known;
        if (!known) answer.error = "no configuration server";
        Finish(id, std::move(answer));
        return id;
    }
    HttpRequest probe;
    probe.url = base;
    probe.connectTimeout = kReachabilityTimeout;
    probe.totalTimeout = kReachabilityTimeout;
    return Submit(std::move(probe), true, std::move(toBool), owner);
}

HttpClient::RequestId HttpClient::Submit(HttpRequest request, bool connectOnly, Callback done, Trackable* owner,
                                         std::optional<Upload> upload) {
    const RequestId id = nextId_++;
    // hasOwner tells a request made without an owner, whose callback always may run, from one
    // whose owner has since gone; the Ref alone is empty in both cases.
    callbacks_[id] = Waiting{std::move(done), owner != nullptr, Ref<Trackable>(owner)};
    auto job = std::make_unique<Job>();
    job->id = id;
    job->request = std::move(request);
    job->connectOnly = connectOnly;
    if (upload) {
        job->postBody = std::move(upload->body);
        job->contentType = std::move(upload->contentType);
    }
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return id;
}

void HttpClient::Cancel(RequestId id) {
    // Erasing the callback is what guarantees silence: even an answer already in finished_ finds
    // no entry in Pump. Telling the worker only ends the transfer early. Unknown or already
    // answered ids stop here.
    if (callbacks_.erase(id) == 0) return;
    {
        std::lock_guard lock(mutex_);
        cancelled_.push_back(id);
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::Finish(RequestId id, HttpResponse response) {
    std::lock_guard lock(mutex_);
    finished_.push_back({id, std::move(response)});
}

int HttpClient::Pump() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the callbacks run without the lock and may themselves submit or
        // cancel. Answers that arrive meanwhile wait for the next Pump.
        finished.swap(finished_);
    }
    int ran = 0;
    for (Finished& f : finished) {
        auto found = callbacks_.find(f.id);
        if (found == callbacks_.end()) continue;  // cancelled meanwhile
        Waiting waiting = std::move(found->second);
        // Removed before the callback runs, which may change callbacks_ and can no longer cancel
        // this request.
        callbacks_.erase(found);
        if (waiting.hasOwner && !waiting.owner) continue;
        if (waiting.done) waiting.done(f.response);
        // Counts delivered answers only: of three finished requests, one of them cancelled, the
        // result is 2.
        ++ran;
    }
    return ran;
}

void HttpClient::Work() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::map<RequestId, std::unique_ptr<Job>> running;
    for (;;) {
        std::vector<std::unique_ptr<Job>> incoming;
        std::vector<RequestId> cancelled;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            incoming.swap(incoming_);
            cancelled.swap(cancelled_);
        }
        // New jobs start before cancellations are handled. A request submitted and cancelled
        // between two rounds is in both lists; in the other order its cancellation would find
        // nothing and the transfer would run on.
        for (auto& job : incoming) {
            if (!job->Prepare()) {
                HttpResponse failed;
                failed.error = "cannot start a transfer";
                Finish(job->id, std::move(failed));
                continue;
            }
            curl_multi_add_handle(multi, job->easy);
            running[job->id] = std::move(job);
        }
        for (RequestId id : cancelled) {
            auto found = running.find(id);
            if (found == running.end()) continue;
            curl_multi_remove_handle(multi, found->second->easy);
            running.erase(found);
        }

        int active = 0;
        curl_multi_perform(multi, &active);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Job* job = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
            // Read before the handle is removed, since the message does not outlive that call.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            Finish(job->id, job->Result(code));
            running.erase(job->id);
        }
        // Sleeps until a socket is ready, a timeout of curl's is due or Submit, Cancel or the
        // destructor wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // The jobs are destroyed when running goes out of scope, and curl wants an easy handle
    // detached from the multi handle before it is cleaned up.
    for (auto& [id, job] : running) curl_multi_remove_handle(multi, job->easy);
}
