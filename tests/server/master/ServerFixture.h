#pragma once
// A reference server of its own for one test: its loopback address, a data directory of its own,
// an HTTP port picked by the system, short bot waits and battles.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ReferenceServer.h"
#include "master/Account.h"
#include "master/AccountStore.h"
#include "master/Sha256.h"
#include "support/TempDir.h"

namespace longshot::test {

inline server::ServerOptions TestOptions(const std::string& address, const TempDir& dir) {
    server::ServerOptions o;
    o.bindAddress = address;
    o.httpPort = 0;
    o.dataDir = dir / "data";
    o.botWaitSeconds = 0;
    o.battleSeconds = 3;
    return o;
}

inline std::unique_ptr<server::ReferenceServer> StartServer(const server::ServerOptions& options) {
    auto server = std::make_unique<server::ReferenceServer>(options);
    const std::string error = server->Start();
    EXPECT_EQ(error, "");
    return server;
}

// The account of a display name the test made unique.
inline std::int64_t AccountIdOf(server::ReferenceServer& s, const std::string& name) {
    const auto ids = s.accounts().IdsByName(name);
    return ids.empty() ? 0 : ids.front();
}

// The record with the stamina countdown (bytes 91..92) cleared: it follows the wall clock.
inline server::BalancesRecord WithoutCountdown(server::BalancesRecord r) {
    r[91] = r[92] = 0;
    return r;
}

// "byte 3: 0x00 != 0x05, ..." for the bytes that differ.
inline std::string RecordDiff(const server::BalancesRecord& got,
                              const server::BalancesRecord& want) {
    std::string out;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            out += "byte " + std::to_string(i) + ": got " + std::to_string(got[i]) + " want " +
                   std::to_string(want[i]) + "; ";
    return out;
}

}  // namespace longshot::test
