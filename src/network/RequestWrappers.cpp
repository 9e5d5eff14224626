// The request wrappers: the rest of the game sends every request through these, on the main
// thread. Each does nothing once the client is gone (after the application quit).
#include "network/NetworkControl.h"
#include "platform/engine/Time.h"

namespace longshot {

void NetworkControl::SendGoogleIdAuth(std::string_view authId, std::string_view userName) {
    // The identity is kept before the client is checked, so SendLastIdentityAgain has it even when
    // nothing could be sent here.
    lastAuthId_ = authId;
    lastUserName_ = userName;
    identitySent_ = true;
    if (client) {
        client->SendGoogleIdAuth(authId, userName);
        WatchForTheMaster();
    }
}

// The result tells whether an identity is known, not whether it went out: with an identity stored
// and no client it still returns true.
bool NetworkControl::SendLastIdentityAgain() {
    if (!identitySent_) return false;
    if (client) {
        client->SendGoogleIdAuth(lastAuthId_, lastUserName_);
        WatchForTheMaster();
    }
    return true;
}

// Reads client without a null check, so callers test client first and call this only after handing
// over their request.
void NetworkControl::WatchMasterRequest() {
    // In battle the game server is asked, and it answers with every snapshot.
    if (client->isMasterConnect.load(std::memory_order_acquire)) WatchForTheMaster();
}

void NetworkControl::WatchForTheMaster() {
    // An offline client (a master without an IPv4 address) has said so already.
    if (host.empty()) return;
    // The time and the receive count are taken just after the request was handed to the client,
    // which gives the watch a starting point for judging later silence.
    masterWatch_.Asked(Time::timeAsDouble(), client->countReceive.load(), masterHostName_, host);
}

void NetworkControl::StartSearchGame(int typeGame) {
    // The battle scene brings new components: the old ones are found afresh there.
    LevelControl = nullptr;
    // An empty reference is what makes FindBattleComponents look again; a component kept from the
    // previous battle would pass as already found. The references are cleared even when there is
    // no client.
    GameControl = nullptr;
    ScoreControl = nullptr;
    GUIControl = nullptr;
    // The type packs two choices as range + 3 x league, so range 1 in league 2 is stored as 7. The
    // full int is kept here.
    numberReqGameMode = typeGame;
    if (!client) return;
    // The request carries one byte: 0 to 255 pass unchanged, while 256 would be sent as 0.
    client->SearchGame(static_cast<std::uint8_t>(typeGame));
    WatchMasterRequest();
}

// Both vectors are flattened into x, y, z order, the point first and the direction second. No
// watch on the master is started for a shot.
void NetworkControl::Fire(int positionNumberTarget, int areaHit, int koffRange, int damage,
                          const Vector3& pointPosition, const Vector3& vectorFire) {
    if (client) {
        client->Fire(positionNumberTarget, areaHit, koffRange, damage, pointPosition.x,
                     pointPosition.y, pointPosition.z, vectorFire.x, vectorFire.y, vectorFire.z);
    }
}

void NetworkControl::FireMiss(const Vector3& _pointPosition, const Vector3& _vectorFire) {
    if (client) {
        client->FireMiss(_pointPosition.x, _pointPosition.y, _pointPosition.z, _vectorFire.x,
                         _vectorFire.y, _vectorFire.z);
    }
}

void NetworkControl::SendCMDLevelLoadDone() {
    if (client) client->SendCMDLevelLoadDone();
}

void NetworkControl::SendCMDDislocation() {
    if (client) client->SendCMDDislocation();
}

void NetworkControl::SendCMDRequestRespawn() {
    if (client) client->SendCMDRequestRespawn();
}

void NetworkControl::SendCMDGetBalances() {
    // Returning early here also protects WatchMasterRequest below, which dereferences client. The
    // other wrappers that start the watch follow the same order: check, send, watch.
    if (!client) return;
    client->SendCMDGetBalances();
    WatchMasterRequest();
}

void NetworkControl::SendCMDBuyWeapon(std::uint8_t type, std::uint8_t weapon) {
    if (!client) return;
    client->SendCMDBuyWeapon(type, weapon);
    WatchMasterRequest();
}

void NetworkControl::SendCMDEquipWeapon(std::uint8_t type, std::uint8_t weapon) {
    if (!client) return;
    client->SendCMDEquipWeapon(type, weapon);
    WatchMasterRequest();
}

// All four arguments are bytes, so the compiler accepts them in any order; callers must keep type,
// gun, upgrade, level.
void NetworkControl::SendCMDBuyUppgradeWeapon(std::uint8_t type, std::uint8_t gun,
                                              std::uint8_t upgrade, std::uint8_t level) {
    if (!client) return;
    client->SendCMDBuyUppgradeWeapon(type, gun, upgrade, level);
    WatchMasterRequest();
}

void NetworkControl::SendCMDRepairWeapon(std::uint8_t type, std::uint8_t gun) {
    if (!client) return;
    client->SendCMDRepairWeapon(type, gun);
    WatchMasterRequest();
}

void NetworkControl::SendCMDBuyCamo(std::uint8_t weapon) {
    if (!client) return;
    client->SendCMDBuyCamo(weapon);
    WatchMasterRequest();
}

void NetworkControl::SendCMDEquipCamo(std::uint8_t weapon) {
    if (!client) return;
    client->SendCMDEquipCamo(weapon);
    WatchMasterRequest();
}

void NetworkControl::SendCMDBuySkill(std::uint8_t skill) {
    if (!client) return;
    client->SendCMDBuySkill(skill);
    WatchMasterRequest();
}

// Starts no watch, so silence after an event is not measured from this call.
void NetworkControl::SendCMDClientEvent(int typeEvent) {
    if (client) client->SendCMDClientEvent(typeEvent);
}

void NetworkControl::SendCMDStaminaAction(int typeEvent) {
    if (!client) return;
    client->SendCMDStaminaAction(typeEvent);
    WatchMasterRequest();
}

void NetworkControl::SendCMDBuyArmor(int type) {
    if (client) client->SendCMDBuyArmor(type);
}

void NetworkControl::SendCMDRequestBuyUSD(int type) {
    if (!client) return;
    client->SendCMDRequestBuyUSD(type);
    WatchMasterRequest();
}

}  // namespace longshot
