// longshot-loadgen's players against a real ReferenceServer on 127.0.0.65: every one signs in,
// is matched, plays a short battle with shots and comes back to the master. Function only; the
// load figures are the benchmark's (bench/server).
#include <gtest/gtest.h>

#include "ReferenceServer.h"
#include "loadgen/LoadGenerator.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"

using longshot::test::TestAddress;

namespace longshot::server {
namespace {

TEST(LoadGenTest, EveryPlayerSignsInPlaysAndReturns) {
    test::TempDir dir;
    ServerOptions options;
    options.bindAddress = TestAddress("127.0.0.65");
    options.httpPort = 0;
    options.dataDir = dir.path();
    options.battleSeconds = 3;
    options.adminSocket = false;
    ReferenceServer server(options);
    ASSERT_EQ(server.Start(), "");

    loadgen::LoadOptions load;
    load.server = TestAddress("127.0.0.65");
    load.clients = 10;
    load.duration = std::chrono::seconds(20);
    load.startSpread = std::chrono::milliseconds(200);
    load.shotInterval = std::chrono::milliseconds(400);
    const loadgen::LoadSummary s = loadgen::RunLoad(load);
    EXPECT_EQ(s.errors, 0) << loadgen::FormatSummary(s);
    EXPECT_EQ(s.matches, 10);
    EXPECT_EQ(s.battlesEnded, 10);
    EXPECT_EQ(s.returned, 10);
    EXPECT_EQ(s.authentications, 20);
    EXPECT_GT(s.snapshots, 10u * 15u);
    EXPECT_GT(s.shotsSent, 0u);
    EXPECT_GT(s.relaysReceived, 0u) << "two rooms of five humans see each other's shots";
    EXPECT_EQ(s.unacknowledged, 0u);
    EXPECT_LT(s.wallSeconds, 19.0) << "finished when everyone was back, not at the deadline";
    server.Stop();
}

}  // namespace
}  // namespace longshot::server
