#pragma once
// The command codes of every frame the client and the servers exchange, in one list. A code means
// one thing in each direction: 3 is a shot (Fire) on its way to a game server and a snapshot on
// its way back.
#include <cstdint>

namespace longshot::wake_code {

enum : std::uint8_t {
    // Both directions.
    kAck = 4,  // acknowledges the four id bytes of a reliable frame

    // Client to master.
    kKeepAlive = 0,
    kAuth = 1,  // SendGoogleIdAuth
    kSearch = 9,
    kBuyWeapon = 21,
    kEquipWeapon = 22,
    kBuyCamo = 24,
    kEquipCamo = 25,
    kBuyUpgrade = 26,
    kRepair = 27,
    kBuySkill = 28,
    kGetBalances = 32,
    kStamina = 33,
    kBuyUsd = 35,

    // Client to game server.
    kState = 2,  // view angles and binoculars, every tick
    kFire = 3,
    kFireMiss = 16,
    kLevelLoadDone = 18,
    kDislocation = 29,
    kClientEvent = 30,
    kBuyArmor = 31,
    kRequestRespawn = 34,

    // Client to either server: ping probes.
    kPingNoBuf = 5,  // answered with data byte 0 other than 1
    kPingBuf = 6,    // answered with data byte 0 = 1

    // Master to client.
    kMatchFound = 9,
    kAuthAnswer = 15,
    kDisconnect = 19,
    kBalances = 20,
    // Ours, beyond the original set: the account was signed in from elsewhere. A client that does
    // not know it drops it (an unknown master code), so it never authenticates again by itself
    // and takes the account back; that is why it is not a payload on the disconnect.
    kOpenedElsewhere = 36,

    // Game server to client.
    kSnapshot = 3,
    kFireRelay = 17,
    kBotShot = 23,

    // Either server to client.
    kPingAnswer = 7,
};

}  // namespace longshot::wake_code
