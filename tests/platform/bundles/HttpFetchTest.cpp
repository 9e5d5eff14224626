// The fetch against a real HTTP server on 127.0.0.82: credentials, the size cap, progress, the
// read time-out, and addresses that are refused before any connection.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/bundles/HttpFetch.h"
#include "support/TestAddress.h"

using longshot::test::TestAddress;

namespace longshot {
namespace {

using namespace std::chrono_literals;
const std::string kHost = TestAddress("127.0.0.82");

class FetchServer {
public:
    FetchServer() {
        server_.Get("/private", [this](const httplib::Request& request, httplib::Response& answer) {
            // Stored before the answer is sent, and read by the test after Get() has returned, so
            // the header of that request is there by then.
            authorization = request.get_header_value("Authorization");
            answer.set_content("ok", "text/plain");
        });
        server_.Get("/big", [](const auto&, auto& answer) {
            // The size is chosen against the caps below: one byte more than 4095 and exactly 4096.
            answer.set_content(std::string(4096, 'x'), "application/octet-stream");
        });
        server_.Get("/redirect", [](const auto&, auto& answer) {
            answer.set_redirect("/big");
        });
        server_.Get("/silent", [this](const auto&, auto& answer) {
            // Says nothing for up to 400 times 5 ms, about 2 s, which is longer than the 1 s limit
            // of the time-out test. quit_ ends the loop early.
            for (int i = 0; i < 400 && !quit_; ++i) std::this_thread::sleep_for(5ms);
            answer.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port(kHost);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~FetchServer() {
        // Must come before the join: a handler still in its loop then leaves within about 5 ms and
        // does not hold up the server's end.
        quit_ = true;
        server_.stop();
        thread_.join();
    }
    // The user info must bring its own @, as in "user:p%40ss@", because it is put straight in
    // front of the host.
    std::string Url(const std::string& path, const std::string& userinfo = "") const {
        return "http://" + userinfo + kHost + ":" + std::to_string(port_) + path;
    }

    std::string authorization;

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> quit_{false};
};

TEST(HttpFetch, SendsCredentialsFromTheAddressAsBasicAuth) {
    FetchServer server;
    HttpFetch fetch;
    // The password is escaped, since a bare @ would read as the end of the user info. The %40 has
    // to be decoded before the pair goes into base64.
    auto result = fetch.Get(server.Url("/private?v=1", "user:p%40ss@"), {});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.body, "ok");
    // "user:p@ss" in base64.
    EXPECT_EQ(server.authorization, "Basic dXNlcjpwQHNz");
}

TEST(HttpFetch, CapsTheAnswerFollowsNoRedirectAndReportsProgress) {
    FetchServer server;
    HttpFetchLimits small;
    small.maxBytes = 4095;
    HttpFetch capped;
    auto tooLarge = capped.Get(server.Url("/big"), small);
    EXPECT_EQ(tooLarge.error, "the answer is larger than 4095 bytes");
    // The bytes that arrived before the cap was reached are not handed out.
    EXPECT_EQ(tooLarge.body, "");

    HttpFetch redirected;
    // The redirect leads to a path that would answer, so the 302 shows that it was not followed.
    EXPECT_EQ(redirected.Get(server.Url("/redirect"), {}).error, "HTTP status 302");

    HttpFetch whole;
    // The cap is inclusive: an answer of exactly maxBytes fits.
    small.maxBytes = 4096;
    auto fitting = whole.Get(server.Url("/big"), small);
    EXPECT_EQ(fitting.error, "");
    EXPECT_EQ(fitting.body.size(), 4096u);
    EXPECT_EQ(whole.progress(), 1.0f);
}

TEST(HttpFetch, AServerThatSaysNothingTimesOutAsAFailureNotACancel) {
    FetchServer server;
    HttpFetchLimits impatient;
    impatient.lowSpeedSeconds = 1;
    HttpFetch fetch;
    auto result = fetch.Get(server.Url("/silent"), impatient);
    EXPECT_NE(result.error, "");
    // The text "cancelled" is kept for Cancel(), so a caller can tell its own abort from a server
    // that went quiet.
    EXPECT_NE(result.error, "cancelled");
    EXPECT_EQ(result.body, "");
}

TEST(HttpFetch, ACancelBeforeTheRequestEndsItAtOnce) {
    FetchServer server;
    HttpFetch fetch;
    // The cancel is remembered: a Get() that starts afterwards does not clear it.
    fetch.Cancel();
    EXPECT_EQ(fetch.Get(server.Url("/big"), {}).error, "cancelled");
}

TEST(HttpFetch, RefusesAddressesItDoesNotSpeakWithoutConnecting) {
    // The port 99999 is above the largest port, 65535, and the last address has no scheme. No
    // server runs in this test, so each exact text has to come from reading the address and not
    // from a failed connection.
    struct Case {
        const char* url;
        const char* error;
    } cases[] = {
        {"ftp://127.0.0.82/x", "the scheme ftp: is not spoken (only http: and https:)"},
        {"file:///etc/passwd", "the scheme file: is not spoken (only http: and https:)"},
        {"http:///x", "the address names no host"},
        {"http://127.0.0.82:99999/x", "the address does not parse"},
        {"http://127.0.0.82:8a/x", "the address does not parse"},
        {"http://127.0.0.82/a b", "the address does not parse"},
        {"127.0.0.82/x", "the address does not parse"},
    };
    for (const auto& c : cases) {
        HttpFetch fetch;
        EXPECT_EQ(fetch.Get(c.url, {}).error, c.error) << c.url;
    }
}

TEST(LoggableUrl, KeepsSchemeHostPortAndPathOnly) {
    // The scheme comes out in lower case, an empty path becomes a slash, and an IPv6 host keeps
    // its brackets. Text that does not parse is replaced as a whole, so no part of it is shown.
    struct Case {
        const char* url;
        const char* shown;
    } cases[] = {
        {"https://me:pw@cdn.example:443/a/b?token=1#frag", "https://cdn.example:443/a/b"},
        {"HTTP://user@h/x", "http://h/x"},
        {"http://[::1]:8080/x", "http://[::1]:8080/x"},
        {"http://h", "http://h/"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"not an address", "(an address that does not parse)"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoggableUrl(c.url), c.shown) << c.url;
}

}  // namespace
}  // namespace longshot
