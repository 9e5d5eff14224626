#pragma once
// One HTTP GET with cpp-httplib's client, run on a worker thread until it ends or is cancelled.
// Only http: and https: are spoken, redirects are not followed, and an answer other than 2xx is a
// failure.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class ClientImpl;
}

namespace longshot {

struct HttpFetchLimits {
    long connectTimeoutMs = 10000;
    // The transfer fails when it moves fewer than lowSpeedBytes a second for lowSpeedSeconds.
    // With httplib the limit is a read time-out: lowSpeedSeconds without a byte arriving.
    long lowSpeedBytes = 1;
    long lowSpeedSeconds = 30;
    std::size_t maxBytes = 64u << 20;  // a larger answer fails instead of filling memory
};

struct HttpFetchResult {
    std::string body;
    std::string error;  // empty on success
};

class HttpFetch {
public:
    HttpFetch();
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // The worker's call; at most once per object.
    HttpFetchResult Get(const std::string& url, const HttpFetchLimits& limits);
    // Any thread: the transfer ends within a poll, failing with "cancelled".
    void Cancel();
    // Any thread: 0..1 of the announced length; 0 while the length is unknown.
    float progress() const { return progress_.load(std::memory_order_relaxed); }

private:
    bool OnBody(const char* data, std::size_t length);

    std::mutex clientMutex_;  // guards client_ between the worker and Cancel
    std::unique_ptr<httplib::ClientImpl> client_;  // alive only during Get, so Cancel can stop it
    std::atomic<bool> cancelled_{false};
    std::atomic<float> progress_{0.0f};
    std::string body_;  // the worker's, until Get returns
    std::size_t maxBytes_ = 0;
    bool tooLarge_ = false;
    int status_ = 0;  // of the answer, once its head arrived
};

// The address fit for a log line: user name, password, query and fragment left out.
std::string LoggableUrl(const std::string& url);

}  // namespace longshot
