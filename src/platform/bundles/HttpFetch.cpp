#include "platform/bundles/HttpFetch.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>

namespace longshot {
namespace {

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

}  // namespace

HttpFetch::HttpFetch() {
    GlobalInitOnce();
    multi_ = curl_multi_init();
}

HttpFetch::~HttpFetch() {
    curl_multi_cleanup(Multi(multi_));
}

void HttpFetch::Cancel() {
    cancelled_.store(true);
    if (multi_) curl_multi_wakeup(Multi(multi_));
}

int HttpFetch::OnProgress(void* self, long long total, long long now, long long, long long) {
    auto* fetch = static_cast<HttpFetch*>(self);
    if (total > 0)
        fetch->progress_.store(float(double(now) / double(total)), std::memory_order_relaxed);
    return fetch->cancelled_.load() ? 1 : 0;  // non-zero aborts the transfer
}

std::size_t HttpFetch::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* fetch = static_cast<HttpFetch*>(self);
    const std::size_t bytes = size * count;
    if (fetch->body_.size() + bytes > fetch->maxBytes_) {
        fetch->tooLarge_ = true;
        return 0;  // anything short of `bytes` aborts the transfer
    }
    fetch->body_.append(data, bytes);
    return bytes;
}

HttpFetchResult HttpFetch::Get(const std::string& url, const HttpFetchLimits& limits) {
    if (!multi_) return {{}, "cannot start a transfer"};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy) return {{}, "cannot start a transfer"};
    maxBytes_ = limits.maxBytes;
    char curlError[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // a worker thread must not get SIGALRM
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpFetch::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &HttpFetch::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);

    CURLM* multi = Multi(multi_);
    curl_multi_add_handle(multi, e);
    CURLcode code = CURLE_OK;
    CURLMcode multiCode = CURLM_OK;
    bool finished = false;
    // Only Cancel() makes this a cancellation: a failure of the multi interface is an error.
    bool cancelled = false;
    while (!finished) {
        if (cancelled_.load()) {
            cancelled = true;
            break;
        }
        int running = 0;
        multiCode = curl_multi_perform(multi, &running);
        if (multiCode != CURLM_OK) break;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
                finished = true;
            }
        }
        // Cancel() wakes this wait, so an abort never waits for the next second.
        if (!finished) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    curl_multi_remove_handle(multi, e);

    HttpFetchResult result;
    if (cancelled || (finished && code == CURLE_ABORTED_BY_CALLBACK && cancelled_.load())) {
        result.error = "cancelled";
    } else if (!finished) {
        result.error = curl_multi_strerror(multiCode);
    } else if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = fmt::format("the answer is larger than {} bytes", limits.maxBytes);
    } else if (code != CURLE_OK) {
        result.error = curlError[0] ? curlError : curl_easy_strerror(code);
    } else {
        long status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || status > 299)
            result.error = fmt::format("HTTP status {}", status);
        else
            result.body = std::move(body_);
    }
    if (result.error.empty()) progress_.store(1.0f, std::memory_order_relaxed);
    return result;
}

std::string LoggableUrl(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), curl_url_cleanup);
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return "(an address that does not parse)";
    for (CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY,
                           CURLUPART_FRAGMENT})
        curl_url_set(parts.get(), part, nullptr, 0);
    char* text = nullptr;
    if (curl_url_get(parts.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return "(an address)";
    std::string loggable = text;
    curl_free(text);
    return loggable;
}

}  // namespace longshot
