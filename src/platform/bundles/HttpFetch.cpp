/*
 * Performs a blocking GET over http or https that another thread can cancel. Get takes the address
 * apart, sets up a client, publishes it under clientMutex_ and lets httplib drive callbacks that
 * check the status, collect the body within a size limit and record progress. Cancel sets a flag
 * those callbacks read and stops the published client. Get then turns the flags, the status and
 * httplib's own error into one result, which carries either a body or an error text.
 */
#include "platform/bundles/HttpFetch.h"

#include <fmt/format.h>
#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace longshot {
namespace {

// An address taken apart; httplib takes host, port and path separately.
struct UrlParts {
    std::string scheme;  // lower case
    std::string user, password;
    std::string host;  // an IPv6 literal keeps its brackets
    int port = 0;      // 0 when the address names none
    std::string path;  // with its query, without the fragment; "/" when empty
};

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Strict on purpose: anything odd (no "//", spaces, a bad port) is refused, not guessed at.
std::optional<UrlParts> ParseUrl(const std::string& url) {
    // Control characters, spaces and DEL are refused up front, so no line break from an address
    // reaches the request or a log line. The cast keeps bytes above 0x7f from counting as
    // negative.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return std::nullopt;
    UrlParts parts;
    const auto colon = url.find("://");
    if (colon == 0 || colon == std::string::npos) return std::nullopt;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return std::nullopt;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeChar(url[i])) return std::nullopt;
        parts.scheme += char(std::tolower(static_cast<unsigned char>(url[i])));
    }
    const std::size_t authorityStart = colon + 3;
    // The authority ends at the first of these characters or at the end of the string; min turns
    // npos into the length.
    const std::size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    std::string rest = url.substr(authorityEnd);
    rest = rest.substr(0, rest.find('#'));
    parts.path = rest.empty() || rest[0] != '/' ? "/" + rest : rest;

    // Split at the last '@', so an earlier one counts as part of the user information. Decoding
    // comes after the split, so an escaped ':' or '@' cannot shift the borders; the false leaves
    // '+' as it is.
    if (const auto at = authority.rfind('@'); at != std::string::npos) {
        const std::string userinfo = authority.substr(0, at);
        const auto separator = userinfo.find(':');
        parts.user = httplib::detail::decode_url(userinfo.substr(0, separator), false);
        if (separator != std::string::npos)
            parts.password = httplib::detail::decode_url(userinfo.substr(separator + 1), false);
        authority = authority.substr(at + 1);
    }
    std::string port;
    // The colons inside an IPv6 literal are not port separators, so the port is looked for only
    // after the bracket: "[::1]:8080" gives host "[::1]" and port "8080".
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        parts.host = authority.substr(0, close + 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty() && after[0] != ':') return std::nullopt;
        if (!after.empty()) port = after.substr(1);
    } else {
        const auto separator = authority.rfind(':');
        parts.host = authority.substr(0, separator);
        if (separator != std::string::npos) port = authority.substr(separator + 1);
        if (parts.host.find_first_of("[]") != std::string::npos) return std::nullopt;
    }
    if (!port.empty()) {
        // Five digits at most keep stoi within int, the largest being 99999; the range check then
        // refuses 0 and what lies above 65535. With no digits given, port stays 0 and Get picks
        // the scheme's default.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return std::nullopt;
        parts.port = std::stoi(port);
        if (parts.port < 1 || parts.port > 65535) return std::nullopt;
    }
    return parts;
}

// Needs the address with its port already filled in, as the connection messages print it. The
// limits supply the times named in the texts.
std::string TransferError(httplib::Error error, const UrlParts& url, const HttpFetchLimits& limits) {
    switch (error) {
        case httplib::Error::Connection:
            return fmt::format("cannot connect to {}:{}", url.host, url.port);
        case httplib::Error::ConnectionTimeout:
            return fmt::format("no connection to {}:{} within {} ms", url.host, url.port,
                               limits.connectTimeoutMs);
        case httplib::Error::Read:
            return fmt::format("the answer stopped (nothing for {} s, or the connection closed)",
                               limits.lowSpeedSeconds);
        case httplib::Error::Write: return "sending the request failed";
        case httplib::Error::SSLConnection: return "the TLS handshake failed";
        case httplib::Error::SSLServerVerification: return "the server's certificate is not trusted";
        default: return "the transfer failed: " + httplib::to_string(error);
    }
}

// httplib writes without MSG_NOSIGNAL: a peer that hung up must not end the process with SIGPIPE.
// The signal is held back on this thread for the transfer and dropped before the mask returns.
class SigpipeHeldBack {
public:
    SigpipeHeldBack() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~SigpipeHeldBack() {
        const timespec none{0, 0};
        // Polls with a zero timeout until no SIGPIPE is pending. This has to come before the old
        // mask returns: a signal still pending would be delivered at that moment and by default
        // end the process.
        while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

private:
    sigset_t pipe_{};
    sigset_t previous_{};
};

}  // namespace

HttpFetch::HttpFetch() = default;

HttpFetch::~HttpFetch() {
    Cancel();
}

void HttpFetch::Cancel() {
    // The lock keeps Get from destroying the client while stop() runs on it.
    std::lock_guard lock(clientMutex_);
    cancelled_.store(true);
    // Shuts the socket of a request in flight, so a server that stalls cannot hold the worker.
    // A connect under way ends first: httplib holds its socket lock while connecting.
    if (client_) client_->stop();
}

bool HttpFetch::OnBody(const char* data, std::size_t length) {
    if (cancelled_.load()) return false;
    // Counts the bytes that really arrive, so the limit also holds when no length was announced.
    // With a limit of 10 and 8 bytes held, a piece of 3 is refused whole, while one of 2 still
    // fits. Returning false makes httplib abort the transfer.
    if (body_.size() + length > maxBytes_) {
        tooLarge_ = true;
        return false;
    }
    body_.append(data, length);
    return true;
}

HttpFetchResult HttpFetch::Get(const std::string& url, const HttpFetchLimits& limits) {
    const auto parts = ParseUrl(url);
    if (!parts) return {{}, "the address does not parse"};
    const bool secure = parts->scheme == "https";
    if (!secure && parts->scheme != "http")
        return {{}, fmt::format("the scheme {}: is not spoken (only http: and https:)", parts->scheme)};
    if (parts->host.empty()) return {{}, "the address names no host"};
    UrlParts target = *parts;
    if (target.port == 0) target.port = secure ? 443 : 80;
    // httplib wants an IPv6 host without its brackets.
    std::string host = target.host;
    // Relies on the empty-host check above, since front() needs a character. "[::1]" becomes
    // "::1", while target.host keeps its brackets for error texts.
    if (host.front() == '[') host = host.substr(1, host.size() - 2);

    std::unique_ptr<httplib::ClientImpl> client;
    if (secure) {
        auto tls = std::make_unique<httplib::SSLClient>(host, target.port);
        tls->enable_server_certificate_verification(true);
        client = std::move(tls);
    } else {
        client = std::make_unique<httplib::ClientImpl>(host, target.port);
    }
    // A redirect is not followed; its status falls outside 200 to 299 and is reported as an error.
    client->set_follow_location(false);
    client->set_keep_alive(false);
    // Split into seconds and microseconds: 2500 ms becomes 2 s and 500000 µs.
    client->set_connection_timeout(limits.connectTimeoutMs / 1000,
                                   (limits.connectTimeoutMs % 1000) * 1000);
    client->set_read_timeout(limits.lowSpeedSeconds, 0);
    client->set_write_timeout(limits.lowSpeedSeconds, 0);
    if (!target.user.empty() || !target.password.empty())
        client->set_basic_auth(target.user, target.password);
    maxBytes_ = limits.maxBytes;
    {
        std::lock_guard lock(clientMutex_);
        // The flag is checked and the client published under one lock. A Cancel that came earlier
        // is seen here, and one that comes later finds client_ to stop.
        if (cancelled_.load()) return {{}, "cancelled"};
        client_ = std::move(client);
    }

    httplib::Result answer{nullptr, httplib::Error::Unknown};
    {
        SigpipeHeldBack noSigpipe;
        answer = client_->Get(
            target.path, httplib::Headers{},
            [this](const httplib::Response& head) {
                status_ = head.status;
                if (status_ < 200 || status_ > 299) return false;  // its body is of no use
                if (head.has_header("Content-Length")) {
                    const auto announced =
                        std::strtoull(head.get_header_value("Content-Length").c_str(), nullptr, 10);
                    if (announced > maxBytes_) tooLarge_ = true;
                }
                return !tooLarge_ && !cancelled_.load();
            },
            [this](const char* data, std::size_t length) { return OnBody(data, length); },
            [this](std::uint64_t now, std::uint64_t total) {
                // Without a known total there is no fraction to report, so progress stays put
                // until the end.
                if (total > 0)
                    progress_.store(std::min(1.0f, float(double(now) / double(total))),
                                    std::memory_order_relaxed);
                return !cancelled_.load();
            });
    }
    {
        std::lock_guard lock(clientMutex_);
        client_.reset();
    }

    HttpFetchResult result;
    // The order matters: when a callback returns false, httplib reports only a cancelled transfer,
    // so the causes noted here are asked first and its own error comes last. A 404, for example,
    // is reported as its status.
    if (cancelled_.load()) {
        result.error = "cancelled";
    } else if (tooLarge_) {
        result.error = fmt::format("the answer is larger than {} bytes", limits.maxBytes);
    } else if (status_ != 0 && (status_ < 200 || status_ > 299)) {
        result.error = fmt::format("HTTP status {}", status_);
    } else if (!answer) {
        result.error = TransferError(answer.error(), target, limits);
    } else {
        result.body = std::move(body_);
    }
    // Brings progress to 1 for answers that announced no length too.
    if (result.error.empty()) progress_.store(1.0f, std::memory_order_relaxed);
    return result;
}

std::string LoggableUrl(const std::string& url) {
    const auto parts = ParseUrl(url);
    if (!parts) return "(an address that does not parse)";
    std::string loggable = parts->scheme + "://" + parts->host;
    if (parts->port != 0) loggable += ":" + std::to_string(parts->port);
    loggable += parts->path.substr(0, parts->path.find('?'));
    return loggable;
}

}  // namespace longshot
