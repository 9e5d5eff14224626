#pragma once
// Every message the client and the servers exchange, declared once: its command code, which way
// it travels, which server speaks it, whether it is reliable, the least N that holds every field
// its reader takes, and its fields. The client's builders, parser and records and the reference
// servers' decoding and replies all read and write through these declarations (WireField.h).
//
// Positions count from byte 0 of the frame buffer (the command code; byte 1 is N, the data starts
// at byte 2, and a reliable frame's message id fills bytes 2..5), except for the two records the
// client keeps from byte 6 on (balances, bot shot), whose fields count from the record's byte 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WireField.h"

namespace longshot::wire {

enum class Direction : std::uint8_t { ToServer, ToClient };
enum class Server : std::uint8_t { Master, Game, Either };

struct Message {
    std::string_view name;
    std::uint8_t code = 0;
    Direction direction = Direction::ToServer;
    Server server = Server::Either;
    bool reliable = false;
    std::size_t minLength = 0;  // the least N: every field read lies within the frame
    bool growing = false;       // N grows with a text at its end (the auth and its answer)
};

using K = Kind;

// The declarations below are a table, one message a block, kept as laid out.
// clang-format off

inline constexpr Field kCode{0};
inline constexpr Field kLength{1};  // N
inline constexpr std::size_t kDataAt = 2;
inline constexpr Field kMessageId{2, 4, K::Signed};  // read as a signed 32-bit number
inline constexpr std::size_t kAfterIdAt = 6;  // the first byte after a reliable frame's id

// N of a frame whose last field is `last`.
constexpr std::size_t LengthThrough(Field last) { return last.end() - kDataAt; }

// ---- Client to master ----------------------------------------------------------------------

namespace auth {  // SendGoogleIdAuth
inline constexpr Field userName{6, 16, K::Ascii};
inline constexpr std::size_t kMaxAuthIdBytes = 255 - 4 - 16;  // N is one byte
inline constexpr Field authId{22, 1, K::Ascii, kMaxAuthIdBytes};  // N - 20 bytes of it are sent
inline constexpr Message kMessage{"SendGoogleIdAuth", wake_code::kAuth, Direction::ToServer,
                                  Server::Master, true, LengthThrough(userName), true};
}  // namespace auth

namespace search {
inline constexpr Field typeGame{6};
inline constexpr Message kMessage{"SearchGame", wake_code::kSearch, Direction::ToServer,
                                  Server::Master, true, LengthThrough(typeGame)};
}  // namespace search

namespace buy_weapon {
inline constexpr Field type{6}, weapon{7};
inline constexpr Message kMessage{"SendCMDBuyWeapon", wake_code::kBuyWeapon, Direction::ToServer,
                                  Server::Master, true, LengthThrough(weapon)};
}  // namespace buy_weapon

namespace equip_weapon {
inline constexpr Field type{6}, weapon{7};
inline constexpr Message kMessage{"SendCMDEquipWeapon", wake_code::kEquipWeapon,
                                  Direction::ToServer, Server::Master, true, LengthThrough(weapon)};
}  // namespace equip_weapon

namespace buy_camo {
inline constexpr Field camo{6};
inline constexpr Message kMessage{"SendCMDBuyCamo", wake_code::kBuyCamo, Direction::ToServer,
                                  Server::Master, true, LengthThrough(camo)};
}  // namespace buy_camo

namespace equip_camo {
inline constexpr Field camo{6};
inline constexpr Message kMessage{"SendCMDEquipCamo", wake_code::kEquipCamo, Direction::ToServer,
                                  Server::Master, true, LengthThrough(camo)};
}  // namespace equip_camo

namespace buy_upgrade {
inline constexpr Field type{6}, gun{7}, upgrade{8}, level{9};
inline constexpr Message kMessage{"SendCMDBuyUppgradeWeapon", wake_code::kBuyUpgrade,
                                  Direction::ToServer, Server::Master, true, LengthThrough(level)};
}  // namespace buy_upgrade

namespace repair {
inline constexpr Field type{6}, gun{7};
inline constexpr Message kMessage{"SendCMDRepairWeapon", wake_code::kRepair, Direction::ToServer,
                                  Server::Master, true, LengthThrough(gun)};
}  // namespace repair

namespace buy_skill {
inline constexpr Field skill{6};
inline constexpr Message kMessage{"SendCMDBuySkill", wake_code::kBuySkill, Direction::ToServer,
                                  Server::Master, true, LengthThrough(skill)};
}  // namespace buy_skill

namespace get_balances {
inline constexpr Message kMessage{"SendCMDGetBalances", wake_code::kGetBalances,
                                  Direction::ToServer, Server::Master, true,
                                  LengthThrough(kMessageId)};
}  // namespace get_balances

namespace stamina {
inline constexpr Field type{6};  // 0 buy stamina, 1 a rewarded video was watched
inline constexpr Message kMessage{"SendCMDStaminaAction", wake_code::kStamina, Direction::ToServer,
                                  Server::Master, true, LengthThrough(type)};
}  // namespace stamina

namespace buy_usd {
inline constexpr Field type{6};  // the offer chosen
inline constexpr Message kMessage{"SendCMDRequestBuyUSD", wake_code::kBuyUsd, Direction::ToServer,
                                  Server::Master, true, LengthThrough(type)};
}  // namespace buy_usd

namespace keep_alive {
inline constexpr Message kMessage{"keep-alive", wake_code::kKeepAlive, Direction::ToServer,
                                  Server::Master, false, 0};
}  // namespace keep_alive

// ---- Client to game server -----------------------------------------------------------------

namespace state {  // every tick: the view
inline constexpr Field angleHorizontal{2, 2}, angleVertical{4, 2}, binoculars{6};
inline constexpr Message kMessage{"state", wake_code::kState, Direction::ToServer, Server::Game,
                                  false, LengthThrough(binoculars)};
}  // namespace state

namespace fire {
inline constexpr Field positionNumberTarget{6}, areaHit{7}, koffRange{8}, damage{9};
inline constexpr Field point{10, 2, K::SignMagnitude, 3};  // x, y, z in hundredths
inline constexpr Field direction{16, 2, K::Unsigned, 3};   // Euler x, y, z, hundredths of a degree
inline constexpr Message kMessage{"Fire", wake_code::kFire, Direction::ToServer, Server::Game, true,
                                  LengthThrough(direction)};
}  // namespace fire

namespace fire_miss {
inline constexpr Field point{6, 2, K::SignMagnitude, 3};
inline constexpr Field direction{12, 2, K::Unsigned, 3};
inline constexpr Message kMessage{"FireMiss", wake_code::kFireMiss, Direction::ToServer,
                                  Server::Game, true, LengthThrough(direction)};
}  // namespace fire_miss

namespace level_load_done {
inline constexpr Message kMessage{"SendCMDLevelLoadDone", wake_code::kLevelLoadDone,
                                  Direction::ToServer, Server::Game, true,
                                  LengthThrough(kMessageId)};
}  // namespace level_load_done

namespace dislocation {
inline constexpr Message kMessage{"SendCMDDislocation", wake_code::kDislocation,
                                  Direction::ToServer, Server::Game, true,
                                  LengthThrough(kMessageId)};
}  // namespace dislocation

namespace client_event {
inline constexpr Field typeEvent{6};  // 0 reload, 1 misfire clearing, 2 jam clearing
inline constexpr Message kMessage{"SendCMDClientEvent", wake_code::kClientEvent,
                                  Direction::ToServer, Server::Game, true,
                                  LengthThrough(typeEvent)};
}  // namespace client_event

namespace buy_armor {
inline constexpr Field type{6};  // 0 body armour, 1 helmet
inline constexpr Message kMessage{"SendCMDBuyArmor", wake_code::kBuyArmor, Direction::ToServer,
                                  Server::Game, true, LengthThrough(type)};
}  // namespace buy_armor

namespace request_respawn {
inline constexpr Message kMessage{"SendCMDRequestRespawn", wake_code::kRequestRespawn,
                                  Direction::ToServer, Server::Game, true,
                                  LengthThrough(kMessageId)};
}  // namespace request_respawn

// ---- Client to either server ---------------------------------------------------------------

namespace ack {  // the four id bytes of a reliable frame, as received
inline constexpr Message kToServer{"acknowledgement", wake_code::kAck, Direction::ToServer,
                                   Server::Either, false, LengthThrough(kMessageId)};
inline constexpr Message kToClient{"acknowledgement", wake_code::kAck, Direction::ToClient,
                                   Server::Either, false, LengthThrough(kMessageId)};
}  // namespace ack

namespace ping {
inline constexpr Message kBuf{"ping probe", wake_code::kPingBuf, Direction::ToServer,
                              Server::Either, false, 0};
inline constexpr Message kNoBuf{"ping probe", wake_code::kPingNoBuf, Direction::ToServer,
                                Server::Either, false, 0};
}  // namespace ping

namespace ping_answer {
inline constexpr Field which{2};  // 1 answers the probe of code 6, anything else that of code 5
inline constexpr Message kMessage{"ping answer", wake_code::kPingAnswer, Direction::ToClient,
                                  Server::Either, false, LengthThrough(which)};
}  // namespace ping_answer

// ---- Master to client ----------------------------------------------------------------------

namespace match_found {
inline constexpr Field gameServerAddress{6, 1, K::Bytes, 4};  // IPv4, most significant first
inline constexpr Field slot{10};                               // the local player's
inline constexpr Field userName{11, 16, K::Ascii, 5};          // slot 0 first
inline constexpr Field windAngle{91, 2};                       // 93 is not read
inline constexpr Field camo{94, 1, K::Unsigned, 5};
inline constexpr Field guns{99, 1, K::Unsigned, 5};
inline constexpr Field respawnTime{104, 1, K::Unsigned, 5};
inline constexpr Field levelFlare{109, 1, K::Unsigned, 5};
inline constexpr Field levelFireAudio{114, 1, K::Unsigned, 5};
inline constexpr Message kMessage{"match found", wake_code::kMatchFound, Direction::ToClient,
                                  Server::Master, true, LengthThrough(levelFireAudio)};
}  // namespace match_found

namespace auth_answer {
inline constexpr Field statusAuth{6};  // 0 refused, 1 failed, 2 accepted, 3 maintenance
inline constexpr Field versionBundle{7, 2};
inline constexpr Field portPrefix{9, 1, K::Bytes, 2};  // leads every datagram to a game server
inline constexpr Field versionLength{11};              // L
// The version text from byte 12 for L bytes; a longer L than this would leave the frame buffer.
inline constexpr Field reqVersionApk{12, 1, K::Ascii, 256 - 12};
inline constexpr Message kMessage{"auth answer", wake_code::kAuthAnswer, Direction::ToClient,
                                  Server::Master, true, LengthThrough(versionLength), true};
}  // namespace auth_answer

namespace disconnect {
inline constexpr Message kMessage{"disconnect", wake_code::kDisconnect, Direction::ToClient,
                                  Server::Master, false, 0};
}  // namespace disconnect

// Ours: a later sign-in with the same code took the account over; this session is no longer
// signed in. Not reliable, like the disconnect: the session it goes to is already cut off and
// would never be asked to acknowledge it.
namespace opened_elsewhere {
inline constexpr Message kMessage{"opened elsewhere", wake_code::kOpenedElsewhere,
                                  Direction::ToClient, Server::Master, false, 0};
}  // namespace opened_elsewhere

// The balances record: the 128 bytes after the id of the balances frame, kept whole.
namespace balances {
inline constexpr std::size_t kRecordAt = kAfterIdAt;
inline constexpr std::size_t kRecordSize = 128;
inline constexpr Field usd{0, 3}, crystals{3, 3}, xp{6, 3};
inline constexpr Field level{9};
inline constexpr Field equippedGun{10, 1, K::Unsigned, 3};  // per gun type, numbered from 1
inline constexpr Field equippedCamo{13};
inline constexpr Field camoOwned{14, 1, K::Unsigned, 10};  // battles left on each rental
inline constexpr Field gunsOwned{24, 1, K::Unsigned, 3};   // a bit mask per gun type
inline constexpr Field gunWear{27, 1, K::Unsigned, 21};    // 7 × type + gun
inline constexpr Field gunUpgrades{48, 2, K::Unsigned, 21};  // 7 × type + gun
inline constexpr Field stamina{90}, timeToAddStamina{91, 2};
inline constexpr Field skillTactics{93}, skillMechanics{94}, skillStealth{95};
inline constexpr Field battleXP{99, 2}, battleMoney{101, 2};
inline constexpr Field battleKills{103}, battleShots{104}, battleHeadShots{105};
inline constexpr Field battleAccuracy{106}, battleAwards{107}, typeReward{108};
inline constexpr Message kMessage{"balances", wake_code::kBalances, Direction::ToClient,
                                  Server::Master, true, kRecordAt - kDataAt + typeReward.end()};
}  // namespace balances

// ---- Game server to client -----------------------------------------------------------------

namespace snapshot {  // every tick, not reliable; the client keeps the whole frame buffer
inline constexpr Field numberPlayers{2};
inline constexpr Field statusGameServer{3};  // 0 while the battle runs
inline constexpr Field time{4};              // the battle clock
inline constexpr std::size_t kMaxPlayers = 5;  // a room holds five
inline constexpr Field players{5, 14, K::Bytes, kMaxPlayers};
// Within a player block.
namespace block {
inline constexpr Field numberInRoom{0}, positionInLevel{1};
inline constexpr Field score{2, 2, K::Signed};
inline constexpr Field playerState{4};  // 1: in play
inline constexpr Field angleHorizontal{5, 2}, angleVertical{7, 2};
inline constexpr Field flBinocular{9}, kills{10}, deaths{11}, hp{12};
inline constexpr Field numberInRoomForRevenge{13};
}  // namespace block
static_assert(block::numberInRoomForRevenge.end() == players.width);
// N of a snapshot carrying `count` blocks.
constexpr std::size_t LengthFor(std::size_t count) {
    return players.at - kDataAt + players.width * count;
}
inline constexpr Message kMessage{"snapshot", wake_code::kSnapshot, Direction::ToClient,
                                  Server::Game, false, LengthThrough(time)};
}  // namespace snapshot

// Another player's shot; the client keeps the first 128 bytes of the frame buffer.
namespace fire_relay {
inline constexpr std::size_t kRecordSize = 128;
inline constexpr Field firePosition{6};    // soldier index of the shooter
inline constexpr Field targetPosition{7};  // soldier index aimed at
inline constexpr Field hit{8};             // 0: no soldier was struck
// Where the shot struck, (0, 0, 0) when nothing within range, and the shooter's camera angles,
// both as the shooter's request carried them.
inline constexpr Field impactPoint{9, 2, K::SignMagnitude, 3};
inline constexpr Field shotDirection{15, 2, K::Unsigned, 3};
inline constexpr Message kMessage{"fire relay", wake_code::kFireRelay, Direction::ToClient,
                                  Server::Game, true, LengthThrough(shotDirection)};
}  // namespace fire_relay

// A bot's shot: the record after the id, kept from frame-buffer byte 6.
namespace bot_fire {
inline constexpr std::size_t kRecordAt = kAfterIdAt;
inline constexpr std::size_t kRecordSize = 128;
inline constexpr Field firePosition{0}, targetPosition{1};
inline constexpr Field hit{2};  // 0: a miss
inline constexpr Message kMessage{"bot shot", wake_code::kBotShot, Direction::ToClient,
                                  Server::Game, true, kRecordAt - kDataAt + hit.end()};
}  // namespace bot_fire

// Every message, for the lookups by code and the table test.
inline constexpr std::array kMessages = {
    auth::kMessage,           search::kMessage,         buy_weapon::kMessage,
    equip_weapon::kMessage,   buy_camo::kMessage,       equip_camo::kMessage,
    buy_upgrade::kMessage,    repair::kMessage,         buy_skill::kMessage,
    get_balances::kMessage,   stamina::kMessage,        buy_usd::kMessage,
    keep_alive::kMessage,     state::kMessage,          fire::kMessage,
    fire_miss::kMessage,      level_load_done::kMessage, dislocation::kMessage,
    client_event::kMessage,   buy_armor::kMessage,      request_respawn::kMessage,
    ack::kToServer,           ack::kToClient,           ping::kBuf,
    ping::kNoBuf,             ping_answer::kMessage,    match_found::kMessage,
    auth_answer::kMessage,    disconnect::kMessage,     balances::kMessage,
    snapshot::kMessage,       fire_relay::kMessage,     bot_fire::kMessage,
    opened_elsewhere::kMessage,
};

// clang-format on

// The message of that code travelling that way to or from that server (or either), if any.
constexpr const Message* Find(Direction direction, Server server, std::uint8_t code) {
    for (const Message& m : kMessages)
        if (m.code == code && m.direction == direction &&
            (m.server == server || m.server == Server::Either))
            return &m;
    return nullptr;
}

// A request of the client to that server that is repeated until acknowledged.
constexpr const Message* FindRequest(Server server, std::uint8_t code) {
    const Message* m = Find(Direction::ToServer, server, code);
    return m && m->reliable ? m : nullptr;
}

}  // namespace longshot::wire
