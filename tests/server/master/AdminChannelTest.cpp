// The operators' channel over its real Unix socket, and `disconnect` reaching connected players.
// Server on 127.0.0.49.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "TestPlayer.h"
#include "operator/AdminChannel.h"
#include "support/TestAddress.h"

namespace longshot::test {
namespace {

// The steps build on each other: both players must be logged in before "status" can count 2, Kim
// is dropped before "disconnect all", and the server is stopped last, after which a command fails
// and the socket file is gone.
TEST(AdminChannel, OwnerOnlySocketDrivesTheRunningServer) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.0.49"), dir));
    const auto data = dir / "data";
    struct stat st {};
    ASSERT_EQ(::stat(server::AdminSocketPath(data).c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // The mask strips the file type bits, leaving the permissions: 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    TestPlayer kim(TestAddress("127.0.0.49")), lee(TestAddress("127.0.0.49"));
    ASSERT_EQ(kim.Authenticate("kim-code", "Kim")->status, 2);
    ASSERT_EQ(lee.Authenticate("lee-code", "Lee")->status, 2);

    // A client that connects and says nothing holds the channel for a second at most.
    asio::io_context io;
    // This socket stays open until the test ends, so the commands below have to get through while
    // it is connected.
    asio::local::stream_protocol::socket silent(io);
    silent.connect(asio::local::stream_protocol::endpoint(server::AdminSocketPath(data).string()));

    std::string reply;
    ASSERT_TRUE(server::SendAdminCommand(data, "status", reply));
    EXPECT_NE(reply.find("online 2"), std::string::npos) << reply;
    ASSERT_TRUE(server::SendAdminCommand(data, "disconnect Kim", reply));
    EXPECT_EQ(reply, "disconnected 1");
    EXPECT_TRUE(kim.WaitFor([&] { return kim.client->flDisconnect.load(); }));
    EXPECT_FALSE(lee.client->flDisconnect.load());
    ASSERT_TRUE(server::SendAdminCommand(data, "disconnect all", reply));
    // Kim has already gone, so "all" finds just Lee and the count is 1, not 2.
    EXPECT_EQ(reply, "disconnected 1");
    EXPECT_TRUE(lee.WaitFor([&] { return lee.client->flDisconnect.load(); }));
    ASSERT_TRUE(server::SendAdminCommand(data, "advance-clock 24", reply));
    EXPECT_EQ(reply, "clock +86400 s");
    // The argument is in hours: 24 * 3600 = 86400 seconds, and the server's own clock must show
    // the same offset as the reply.
    EXPECT_EQ(server->clock().OffsetSeconds(), 86400);
    ASSERT_TRUE(server::SendAdminCommand(data, "block Nobody", reply));
    EXPECT_EQ(reply, "blocked 0");
    ASSERT_TRUE(server::SendAdminCommand(data, "launch missiles", reply));
    // rfind with position 0 can match at the start alone, so this is a prefix test; the wording
    // after "error" is left free.
    EXPECT_EQ(reply.rfind("error", 0), 0u);

    // A disconnected player comes back with a fresh connection from the same socket.
    lee.client->ConnectToServer(TestAddress("127.0.0.49"), 5000.0, true);
    auto back = lee.Authenticate("lee-code", "Lee");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 2);

    server->Stop();
    std::string gone;
    EXPECT_FALSE(server::SendAdminCommand(data, "status", gone));
    EXPECT_FALSE(std::filesystem::exists(server::AdminSocketPath(data)));
}

}  // namespace
}  // namespace longshot::test
