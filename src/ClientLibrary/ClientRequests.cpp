// The request builders: each numbers its request under sendRUDPLock, encodes it once and keeps it
// in the reliable table until the server acknowledges it; master-bound ones also leave at once.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/Client.h"
#include "ClientLibrary/MessageId.h"
#include "ClientLibrary/Utilities.h"
#include "ClientLibrary/WAKETx.h"
#include "platform/log/Log.h"

namespace longshot {

using namespace wake_code;

namespace {

constexpr bool kMaster = true;
constexpr bool kGame = false;
constexpr std::size_t kUserNameField = 16;
// N is one byte and counts the id (4) and the user name field (16).
constexpr std::size_t kMaxAuthIdBytes = 255 - 4 - kUserNameField;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

// UTF-8 text to 7-bit ASCII: every character outside it (a code point, or a byte that is not
// valid UTF-8) becomes one "?".
std::string ToAscii7(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        std::size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (lead >= 0xF8) length = 1;
        std::size_t k = 1;
        while (k < length && i + k < text.size() &&
               (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) {
            ++k;
        }
        out.push_back('?');
        i += (k == length) ? length : 1;
    }
    return out;
}

// Hundredths of a unit, truncated toward zero, as the float product the peers expect
// (359.99 degrees gives 35999). Out-of-range and NaN inputs are pinned instead of being UB.
std::int32_t Hundredths(float value) {
    const float scaled = value * 100.0f;
    if (std::isnan(scaled)) return 0;
    if (scaled >= 2147483520.0f) return std::numeric_limits<std::int32_t>::max();
    if (scaled <= -2147483520.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
}

void Put16(std::uint8_t* out, std::int32_t value) {
    out[0] = static_cast<std::uint8_t>(value >> 8);
    out[1] = static_cast<std::uint8_t>(value);
}

void PutPosition(std::uint8_t* out, float value) {
    Put16(out, Utilities::SetMinusFlagIfRequired(Hundredths(value)));
}

void PutDirection(std::uint8_t* out, float value) { Put16(out, Hundredths(value) & 0xFFFF); }

}  // namespace

std::int64_t Client::MakeRequest(std::uint8_t code, std::span<const std::uint8_t> args,
                                 bool masterBound) {
    std::array<std::uint8_t, 258> message{};
    const std::size_t n = 4 + args.size();
    message[0] = 0;
    message[1] = code;
    message[2] = static_cast<std::uint8_t>(n);
    std::copy(args.begin(), args.end(), message.begin() + 7);

    std::lock_guard lock(sendRUDPLock);
    const std::int64_t id = ++countRUDP;
    WriteMessageId(std::span<std::uint8_t, 4>(message.data() + 3, 4), id);
    WAKETx tx;
    const auto frame = tx.Encode({message.data(), n + 3});
    if (masterBound && isMasterConnect.load(std::memory_order_acquire)) {
        SendToMasterServerImmediately(frame);
    }
    dictRUDP.insert_or_assign(id, RUDPMessage({frame.begin(), frame.end()}));
    return id;
}

void Client::SendGoogleIdAuth(std::string_view authId, std::string_view _userName) {
    const std::string id = ToAscii7(authId);
    if (id.size() > kMaxAuthIdBytes) {
        // N would wrap and the master would read a different request: send nothing.
        // The id is a secret: only its length is logged.
        Debug::LogError("Sign-in request not sent: the auth id is {} bytes, at most {} fit",
                        id.size(), kMaxAuthIdBytes);
        return;
    }
    std::string name = ToAscii7(_userName);
    name.resize(kUserNameField, '\0');
    std::array<std::uint8_t, kUserNameField + kMaxAuthIdBytes> args{};
    std::copy(name.begin(), name.end(), args.begin());
    std::copy(id.begin(), id.end(), args.begin() + kUserNameField);
    MakeRequest(kAuth, {args.data(), kUserNameField + id.size()}, kMaster);
}

void Client::SearchGame(std::uint8_t typeGame) {
    // The search is pending before it leaves: the request goes out at once, and a master whose
    // room this search completes answers with the match before this call has returned. A match
    // that finds no search pending is dropped (and acknowledged), so the player would wait for
    // ever.
    status.store(1, std::memory_order_release);
    const std::uint8_t args[] = {typeGame};
    MakeRequest(kSearch, args, kMaster);
}

void Client::SendCMDBuyWeapon(int type, int weapon) {
    const std::uint8_t args[] = {Byte(type), Byte(weapon)};
    MakeRequest(kBuyWeapon, args, kMaster);
}

void Client::SendCMDEquipWeapon(int type, int weapon) {
    const std::uint8_t args[] = {Byte(type), Byte(weapon)};
    MakeRequest(kEquipWeapon, args, kMaster);
}

void Client::SendCMDBuyCamo(int _camo) {
    const std::uint8_t args[] = {Byte(_camo)};
    MakeRequest(kBuyCamo, args, kMaster);
}

void Client::SendCMDEquipCamo(int _camo) {
    const std::uint8_t args[] = {Byte(_camo)};
    MakeRequest(kEquipCamo, args, kMaster);
}

void Client::SendCMDBuyUppgradeWeapon(int type, int gun, int upgrade, int level) {
    const std::uint8_t args[] = {Byte(type), Byte(gun), Byte(upgrade), Byte(level)};
    MakeRequest(kBuyUpgrade, args, kMaster);
}

void Client::SendCMDRepairWeapon(int type, int gun) {
    const std::uint8_t args[] = {Byte(type), Byte(gun)};
    MakeRequest(kRepair, args, kMaster);
}

void Client::SendCMDBuySkill(int skill) {
    const std::uint8_t args[] = {Byte(skill)};
    MakeRequest(kBuySkill, args, kMaster);
}

void Client::SendCMDGetBalances() { MakeRequest(kGetBalances, {}, kMaster); }

void Client::SendCMDStaminaAction(int type) {
    const std::uint8_t args[] = {Byte(type)};
    MakeRequest(kStamina, args, kMaster);
}

void Client::SendCMDRequestBuyUSD(int type) {
    const std::uint8_t args[] = {Byte(type)};
    MakeRequest(kBuyUsd, args, kMaster);
}

void Client::Fire(int positionNumberTarget, int areaHit, int koffRange, int damage, float pointX,
                  float pointY, float pointZ, float vectorFireX, float vectorFireY,
                  float vectorFireZ) {
    std::array<std::uint8_t, 16> args{Byte(positionNumberTarget), Byte(areaHit), Byte(koffRange),
                                      Byte(damage)};
    PutPosition(&args[4], pointX);
    PutPosition(&args[6], pointY);
    PutPosition(&args[8], pointZ);
    PutDirection(&args[10], vectorFireX);
    PutDirection(&args[12], vectorFireY);
    PutDirection(&args[14], vectorFireZ);
    MakeRequest(kFire, args, kGame);
}

void Client::FireMiss(float pointX, float pointY, float pointZ, float vectorFireX,
                      float vectorFireY, float vectorFireZ) {
    std::array<std::uint8_t, 12> args{};
    PutPosition(&args[0], pointX);
    PutPosition(&args[2], pointY);
    PutPosition(&args[4], pointZ);
    PutDirection(&args[6], vectorFireX);
    PutDirection(&args[8], vectorFireY);
    PutDirection(&args[10], vectorFireZ);
    MakeRequest(kFireMiss, args, kGame);
}

void Client::SendCMDLevelLoadDone() { MakeRequest(kLevelLoadDone, {}, kGame); }

void Client::SendCMDDislocation() { MakeRequest(kDislocation, {}, kGame); }

void Client::SendCMDClientEvent(int typeEvent) {
    const std::uint8_t args[] = {Byte(typeEvent)};
    MakeRequest(kClientEvent, args, kGame);
}

void Client::SendCMDBuyArmor(int type) {
    const std::uint8_t args[] = {Byte(type)};
    MakeRequest(kBuyArmor, args, kGame);
}

void Client::SendCMDRequestRespawn() { MakeRequest(kRequestRespawn, {}, kGame); }

}  // namespace longshot
