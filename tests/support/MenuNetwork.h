#pragma once

#include <memory>

#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/engine/GameObject.h"
#include "support/WireFixtures.h"

namespace longshot::test {

// The last balances from the master, in which only the first gun of `gunType` (0 close, 1 mid,
// 2 long range) is equipped.
inline void EquipFirstGun(NetworkControl& network, int gunType) {
    network.inputDataBalances.store(
        std::make_shared<const BalancesRecord>(Balances().EquippedGun(gunType, 1).Record()));
}

// "Network" as the menu leaves it for a battle: kept across the scene load, with those balances.
inline NetworkControl* NetworkFromTheMenu(int gunType) {
    GameObject* object = GameObject::Create("Network");
    NetworkControl* network = object->AddComponent<NetworkControl>();
    DontDestroyOnLoad(object);
    EquipFirstGun(*network, gunType);
    return network;
}

}  // namespace longshot::test
