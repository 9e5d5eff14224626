// The content server over real HTTP (cpp-httplib's client): it serves the packed bundle at the
// client's path and counts every whole download it served. Servers on 127.0.0.50, 127.0.0.51 and 127.0.119.40.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "ReferenceServer.h"
#include "bundle/BundleInfo.h"
#include "content/ContentServer.h"
#include "menu/content/ContentFiles.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"

namespace longshot::test {
namespace {

// Binary mode keeps the bytes exactly as they are on disk. A file that cannot be opened yields an
// empty string, not an error, so a caller has to check for that before comparing.
std::string BuiltBundle() {
    std::ifstream in(kBuiltBundlePath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ContentServer, ServesTheBundleAndCountsWhatItServed) {
    TempDir dir;
    server::ServerOptions options;
    options.bindAddress = TestAddress("127.0.0.50");
    // Port 0 lets the system pick a free port; the real one is known only after Start, through
    // httpPort().
    options.httpPort = 0;
    options.dataDir = dir / "data";
    server::ReferenceServer server(options);
    ASSERT_EQ(server.Start(), "");
    ASSERT_NE(server.httpPort(), 0);
    EXPECT_EQ(server.bundleVersion(), kBuiltBundleVersion);

    httplib::Client http(TestAddress("127.0.0.50"), server.httpPort());
    const std::string bundle = BuiltBundle();
    ASSERT_FALSE(bundle.empty());
    // The loop counter doubles as the expected total: 1 after the first full GET, 2 after the
    // second.
    for (int i = 1; i <= 2; ++i) {
        auto response = http.Get(std::string(kBundleUrlPath));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 200);
        EXPECT_EQ(response->body, bundle);
        EXPECT_EQ(server.bundleDownloads(), static_cast<std::uint64_t>(i));
    }
    // Not the bundle, or only a part of it: not a download.
    auto missing = http.Get("/AssetBundles/Android/other");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // Both ends of an HTTP range count, so 0 to 99 is 100 bytes, the same as substr(0, 100).
    auto part = http.Get(std::string(kBundleUrlPath), {httplib::make_range_header({{0, 99}})});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, bundle.substr(0, 100));
    // HEAD answers 200 just as a full GET does, so the status alone cannot decide what counts as a
    // download.
    auto head = http.Head(std::string(kBundleUrlPath));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
    EXPECT_EQ(server.bundleDownloads(), 2u);
    EXPECT_NE(server.Execute("status").find("downloads 2"), std::string::npos);
}

TEST(ContentServer, BindsOnlyItsOwnAddressAndRefusesATakenPort) {
    server::ContentServer first, second;
    ASSERT_EQ(first.Start(TestAddress("127.0.0.51"), 0, "bytes"), "");
    // Start reports failure as a non-empty text; the port asked for here is the one the first
    // server was really given.
    EXPECT_NE(second.Start(TestAddress("127.0.0.51"), first.port(), "bytes"), "");
    // Same port on another loopback address: a listener bound to all addresses would answer here.
    // The timeout keeps an unanswered connection attempt to about a second.
    httplib::Client elsewhere(TestAddress("127.0.0.52"), first.port());
    elsewhere.set_connection_timeout(std::chrono::seconds(1));
    EXPECT_FALSE(elsewhere.Get(std::string(kBundleUrlPath)));
    first.Stop();
    EXPECT_EQ(first.port(), 0);
}

// Connections that send half a request and then stall, as a slow or hostile client does: each
// holds one of the server's workers until its read time-out.
std::vector<int> OpenStalledConnections(const std::string& address, std::uint16_t port, int n) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, address.c_str(), &to.sin_addr);
    std::vector<int> sockets;
    for (int i = 0; i < n; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) break;
        if (::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
            ::close(s);
            break;
        }
        constexpr char kHalfRequest[] = "GET /AssetBundles/Android/weaponsettings HTTP/1.1\r\n";
        (void)!::send(s, kHalfRequest, sizeof kHalfRequest - 1, MSG_NOSIGNAL);
        sockets.push_back(s);
    }
    return sockets;
}

TEST(ContentServer, ADownloadGoesThroughWhileHundredsOfConnectionsStall) {
#if defined(__SANITIZE_THREAD__)
    // Hundreds of cpp-httplib workers at once: the library is not built for ThreadSanitizer, which
    // then takes the buffer copies inside its workers for races. The default build runs the case.
    GTEST_SKIP() << "the HTTP library's own workers are not instrumented";
#endif
    const std::string address = TestAddress("127.0.119.40");
    server::ContentServer server;
    const std::string bundle = BuiltBundle();
    ASSERT_EQ(server.Start(address, 0, bundle), "");
    const std::vector<int> stalled = OpenStalledConnections(address, server.port(), 256);
    ASSERT_EQ(stalled.size(), 256u);
    // Let the server take them all up before the player comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    httplib::Client http(address, server.port());
    http.set_connection_timeout(std::chrono::seconds(5));
    http.set_read_timeout(std::chrono::seconds(5));
    const auto start = std::chrono::steady_clock::now();
    auto response = http.Get(std::string(kBundleUrlPath));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(response) << "no answer while the stalled connections were open";
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body.size(), bundle.size());
    EXPECT_LT(took, std::chrono::seconds(2));
    for (const int s : stalled) ::close(s);
    server.Stop();
}

}  // namespace
}  // namespace longshot::test
