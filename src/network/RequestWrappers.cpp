// The request wrappers: the rest of the game sends every request through these, on the main
// thread. Each does nothing once the client is gone (after the application quit).
#include "network/NetworkControl.h"
#include "platform/engine/Time.h"

namespace longshot {

// The identity is stored before the client is looked at, so SendLastIdentityAgain has something to
// repeat even if this call found no client.
void NetworkControl::SendGoogleIdAuth(std::string_view authId, std::string_view userName) {
    lastAuthId_ = authId;
    lastUserName_ = userName;
    identitySent_ = true;
    if (client) {
        client->SendGoogleIdAuth(authId, userName);
        // The watch starts only after the request has been handed over, and only where there was a
        // client to take it.
        WatchForTheMaster();
    }
}

// The result says whether an identity was ever given, not whether a request went out: with the
// client gone it is still true once SendGoogleIdAuth has run.
bool NetworkControl::SendLastIdentityAgain() {
    if (!identitySent_) return false;
    if (client) {
        client->SendGoogleIdAuth(lastAuthId_, lastUserName_);
        WatchForTheMaster();
    }
    return true;
}

// Both callers have tested client before they come here; this method dereferences it without a
// test of its own.
void NetworkControl::WatchForTheMaster() {
    // An offline client (a master without an IPv4 address) has said so already.
    if (host.empty()) return;
    masterWatch_.Asked(Time::timeAsDouble(), client->countReceive.load(), masterHostName_, host);
}

// Clearing the components and noting the mode do not depend on the client; only the request does.
// The pointers are already null when the search goes out.
void NetworkControl::StartSearchGame(int typeGame) {
    // The battle scene brings new components: the old ones are found afresh there.
    LevelControl = nullptr;
    GameControl = nullptr;
    ScoreControl = nullptr;
    GUIControl = nullptr;
    numberReqGameMode = typeGame;
    // The mode must fit in 0 to 255: the cast keeps the low eight bits, so 258 would go out as 2
    // while numberReqGameMode keeps 258.
    if (client) client->SearchGame(static_cast<std::uint8_t>(typeGame));
}

// The vectors are flattened to six numbers, the point first and the direction after it. Swapping
// the two would still compile.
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
    if (client) client->SendCMDGetBalances();
}

// Both arguments are bytes, so the compiler does not notice if type and weapon change places; the
// same holds for the other weapon requests.
void NetworkControl::SendCMDBuyWeapon(std::uint8_t type, std::uint8_t weapon) {
    if (client) client->SendCMDBuyWeapon(type, weapon);
}

void NetworkControl::SendCMDEquipWeapon(std::uint8_t type, std::uint8_t weapon) {
    if (client) client->SendCMDEquipWeapon(type, weapon);
}

void NetworkControl::SendCMDBuyUppgradeWeapon(std::uint8_t type, std::uint8_t gun,
                                              std::uint8_t upgrade, std::uint8_t level) {
    if (client) client->SendCMDBuyUppgradeWeapon(type, gun, upgrade, level);
}

void NetworkControl::SendCMDRepairWeapon(std::uint8_t type, std::uint8_t gun) {
    if (client) client->SendCMDRepairWeapon(type, gun);
}

void NetworkControl::SendCMDBuyCamo(std::uint8_t weapon) {
    if (client) client->SendCMDBuyCamo(weapon);
}

void NetworkControl::SendCMDEquipCamo(std::uint8_t weapon) {
    if (client) client->SendCMDEquipCamo(weapon);
}

void NetworkControl::SendCMDBuySkill(std::uint8_t skill) {
    if (client) client->SendCMDBuySkill(skill);
}

// Unlike the weapon requests, this one passes its argument on as a full int.
void NetworkControl::SendCMDClientEvent(int typeEvent) {
    if (client) client->SendCMDClientEvent(typeEvent);
}

void NetworkControl::SendCMDStaminaAction(int typeEvent) {
    if (client) client->SendCMDStaminaAction(typeEvent);
}

void NetworkControl::SendCMDBuyArmor(int type) {
    if (client) client->SendCMDBuyArmor(type);
}

void NetworkControl::SendCMDRequestBuyUSD(int type) {
    if (client) client->SendCMDRequestBuyUSD(type);
}

}  // namespace longshot
