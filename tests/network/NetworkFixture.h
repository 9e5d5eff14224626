#pragma once
// An engine with the object "Network" carrying a NetworkControl, created as the menu scene
// creates it: the deployment's master host in the engine's Config service, the application
// version set. The static client is reset after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/NetworkControl.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "support/TestAddress.h"

namespace longshot::test {

class NetworkFixture : public ::testing::Test {
protected:
    // Nobody listens there: the client's keep-alives go nowhere.
    static inline const std::string kSilentMaster = TestAddress("127.0.0.91");

    void TearDown() override {
        engine_.reset();
        NetworkControl::client.reset();
    }

    NetworkControl& CreateNetwork(const std::string& masterHost = kSilentMaster,
                                  const std::string& version = "1.0.9") {
        if (!engine_) engine_ = std::make_unique<Engine>();
        engine_->Service<Config>().masterHost = masterHost;
        engine_->SetVersion(version);
        GameObject* network = GameObject::Create("Network");
        return *network->AddComponent<NetworkControl>();
    }

    // On the game server with the battle scene of the match started: the handler takes the
    // game server's records.
    static NetworkControl& InBattle(NetworkControl& network) {
        NetworkControl::client->status = 3;
        network.battleSceneStarted = true;
        return network;
    }

    Engine& engine() { return *engine_; }

    std::unique_ptr<Engine> engine_;
};

}  // namespace longshot::test
