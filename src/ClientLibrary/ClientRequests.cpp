// The request builders: each numbers its request under sendRUDPLock, encodes it once and keeps it
// in the reliable table until the server acknowledges it; master-bound ones also leave at once.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/WAKETx.h"
#include "ClientLibrary/WireCatalogue.h"
#include "platform/log/Log.h"
#include "platform/net/MonotonicClock.h"

namespace longshot {

namespace {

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

// An unencoded request: address 0, then the frame buffer's layout (code, N, data), so the
// catalogue's positions are the request's from its byte 1. A byte argument passed as an int is
// cut to its low 8 bits by the writer.
class Request {
public:
    explicit Request(const wire::Message& message, std::size_t n = 0)
        : message_(message), n_(n ? n : message.minLength) {
        bytes_[1] = message.code;
        bytes_[2] = static_cast<std::uint8_t>(n_);
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    wire::Writer fields() { return wire::Writer(std::span(bytes_).subspan(1, n_ + 2)); }

    // The three coordinates of a point and the three Euler angles of a direction.
    void PutShot(wire::Field point, wire::Field direction, const float (&xyz)[3],
                 const float (&angles)[3]) {
        wire::Writer w = fields();
        for (std::size_t k = 0; k < 3; ++k) {
            w.SignMagnitude(point[k], Hundredths(xyz[k]));
            w.U(direction[k], static_cast<std::uint32_t>(Hundredths(angles[k])));
        }
    }

    const wire::Message& message() const { return message_; }
    std::span<std::uint8_t> bytes() { return std::span(bytes_).first(n_ + 3); }

private:
    const wire::Message& message_;
    std::size_t n_;
    std::array<std::uint8_t, 258> bytes_{};
};

}  // namespace

std::int64_t Client::MakeRequest(const wire::Message& message, std::span<std::uint8_t> request) {
    std::lock_guard lock(sendRUDPLock);
    const std::int64_t id = ++countRUDP;
    wire::Writer(request.subspan(1)).U(wire::kMessageId, static_cast<std::uint32_t>(id));
    if (requestBuilt) requestBuilt(request);
    WAKETx tx;
    const auto frame = tx.Encode(request);
    RUDPMessage kept({frame.begin(), frame.end()});
    if (message.server == wire::Server::Master && isMasterConnect.load(std::memory_order_acquire)) {
        SendToMasterServerImmediately(frame);
        kept.Sent(net::MonotonicClock::Now());
    }
    dictRUDP.insert_or_assign(id, std::move(kept));
    counters.requestsSent.fetch_add(1, std::memory_order_relaxed);
    return id;
}

void Client::SendGoogleIdAuth(std::string_view authId, std::string_view _userName) {
    namespace layout = wire::auth;
    const std::string id = ToAscii7(authId);
    if (id.size() > layout::kMaxAuthIdBytes) {
        // N would wrap and the master would read a different request: send nothing.
        // The id is a secret: only its length is logged.
        Debug::LogError("Sign-in request not sent: the auth id is {} bytes, at most {} fit",
                        id.size(), layout::kMaxAuthIdBytes);
        return;
    }
    Request r(layout::kMessage, layout::kMessage.minLength + id.size());
    r.fields().Ascii(layout::userName, ToAscii7(_userName));
    r.fields().Ascii(layout::authId.First(id.size()), id);
    MakeRequest(r.message(), r.bytes());
}

void Client::SearchGame(std::uint8_t typeGame) {
    // The search is pending before it leaves: the request goes out at once, and a master whose
    // room this search completes answers with the match before this call has returned. A match
    // that finds no search pending is dropped (and acknowledged), so the player would wait for
    // ever.
    status.store(1, std::memory_order_release);
    Request r(wire::search::kMessage);
    r.fields().U(wire::search::typeGame, typeGame);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDBuyWeapon(int type, int weapon) {
    Request r(wire::buy_weapon::kMessage);
    r.fields().U(wire::buy_weapon::type, type);
    r.fields().U(wire::buy_weapon::weapon, weapon);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDEquipWeapon(int type, int weapon) {
    Request r(wire::equip_weapon::kMessage);
    r.fields().U(wire::equip_weapon::type, type);
    r.fields().U(wire::equip_weapon::weapon, weapon);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDBuyCamo(int _camo) {
    Request r(wire::buy_camo::kMessage);
    r.fields().U(wire::buy_camo::camo, _camo);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDEquipCamo(int _camo) {
    Request r(wire::equip_camo::kMessage);
    r.fields().U(wire::equip_camo::camo, _camo);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDBuyUppgradeWeapon(int type, int gun, int upgrade, int level) {
    Request r(wire::buy_upgrade::kMessage);
    auto w = r.fields();
    w.U(wire::buy_upgrade::type, type);
    w.U(wire::buy_upgrade::gun, gun);
    w.U(wire::buy_upgrade::upgrade, upgrade);
    w.U(wire::buy_upgrade::level, level);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDRepairWeapon(int type, int gun) {
    Request r(wire::repair::kMessage);
    r.fields().U(wire::repair::type, type);
    r.fields().U(wire::repair::gun, gun);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDBuySkill(int skill) {
    Request r(wire::buy_skill::kMessage);
    r.fields().U(wire::buy_skill::skill, skill);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDGetBalances() {
    Request r(wire::get_balances::kMessage);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDStaminaAction(int type) {
    Request r(wire::stamina::kMessage);
    r.fields().U(wire::stamina::type, type);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDRequestBuyUSD(int type) {
    Request r(wire::buy_usd::kMessage);
    r.fields().U(wire::buy_usd::type, type);
    MakeRequest(r.message(), r.bytes());
}

void Client::Fire(int positionNumberTarget, int areaHit, int koffRange, int damage, float pointX,
                  float pointY, float pointZ, float vectorFireX, float vectorFireY,
                  float vectorFireZ) {
    Request r(wire::fire::kMessage);
    auto w = r.fields();
    w.U(wire::fire::positionNumberTarget, positionNumberTarget);
    w.U(wire::fire::areaHit, areaHit);
    w.U(wire::fire::koffRange, koffRange);
    w.U(wire::fire::damage, damage);
    r.PutShot(wire::fire::point, wire::fire::direction, {pointX, pointY, pointZ},
              {vectorFireX, vectorFireY, vectorFireZ});
    MakeRequest(r.message(), r.bytes());
}

void Client::FireMiss(float pointX, float pointY, float pointZ, float vectorFireX,
                      float vectorFireY, float vectorFireZ) {
    Request r(wire::fire_miss::kMessage);
    r.PutShot(wire::fire_miss::point, wire::fire_miss::direction, {pointX, pointY, pointZ},
              {vectorFireX, vectorFireY, vectorFireZ});
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDLevelLoadDone() {
    Request r(wire::level_load_done::kMessage);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDDislocation() {
    Request r(wire::dislocation::kMessage);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDClientEvent(int typeEvent) {
    Request r(wire::client_event::kMessage);
    r.fields().U(wire::client_event::typeEvent, typeEvent);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDBuyArmor(int type) {
    Request r(wire::buy_armor::kMessage);
    r.fields().U(wire::buy_armor::type, type);
    MakeRequest(r.message(), r.bytes());
}

void Client::SendCMDRequestRespawn() {
    Request r(wire::request_respawn::kMessage);
    MakeRequest(r.message(), r.bytes());
}

}  // namespace longshot
