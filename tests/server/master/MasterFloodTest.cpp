// One host opening sessions from thousands of source ports, and many hosts doing it together,
// that never sign in: a new player still signs in, and the operator sees the sessions dropped.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "master/MasterServer.h"
#include "TestPlayer.h"
#include "support/TestAddress.h"

namespace longshot::test {
namespace {

// One keep-alive from a fresh ephemeral port of `source`: a session the master must keep or drop.
void KeepAliveFromNewPort(const std::string& source, const sockaddr_in& master) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    static constexpr std::uint8_t kKeepAlive[] = {0xC0, 0x00, 0x00, 0xBE};
    ::sendto(fd, kKeepAlive, sizeof kKeepAlive, 0, reinterpret_cast<const sockaddr*>(&master),
             sizeof master);
    ::close(fd);
}

struct Flood {
    const char* name;
    int hosts;         // source addresses 127.0.20.1 ...
    int portsPerHost;  // sessions each opens
};

TEST(MasterFlood, SessionsThatNeverSignInLockNoPlayerOut) {
    // More than the master's 20,000 sessions from one host, then a crowd of hosts each below its
    // own share; all within the 30 s a silent session is kept.
    for (const Flood& flood : {Flood{"one host", 1, 21000}, Flood{"many hosts", 240, 90}}) {
        SCOPED_TRACE(flood.name);
        TempDir dir;
        const std::string address = TestAddress("127.0.19.9");
        auto server = StartServer(TestOptions(address, dir));
        sockaddr_in master{};
        master.sin_family = AF_INET;
        master.sin_port = htons(4999);
        ::inet_pton(AF_INET, address.c_str(), &master.sin_addr);

        const auto started = std::chrono::steady_clock::now();
        for (int port = 0; port < flood.portsPerHost; ++port)
            for (int host = 1; host <= flood.hosts; ++host)
                KeepAliveFromNewPort(TestAddress("127.0.20." + std::to_string(host)), master);
        // The master has read them all when a datagram sent after them is answered; a slow
        // build (ThreadSanitizer) takes seconds over the backlog, within the 25 s bound below.
        TestPlayer player(address);
        const auto answer =
            player.Authenticate("flood-test-player", "Kim", std::chrono::seconds(20));
        ASSERT_TRUE(answer) << "a new player is answered";
        EXPECT_EQ(answer->status, 2);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(25));

        const auto counters = server->master().Counters();
        EXPECT_GT(counters.waitingDropped, 0u);
        EXPECT_LE(counters.sessions, 2000 + 2);
        const std::string status = server->Execute("status");
        EXPECT_NE(status.find("sessions dropped unsigned " +
                              std::to_string(counters.waitingDropped)),
                  std::string::npos)
            << status;
    }
}

}  // namespace
}  // namespace longshot::test
