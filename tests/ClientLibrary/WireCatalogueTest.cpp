// The message catalogue against the published byte tables, and the reader and writer every side
// goes through.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "ClientLibrary/WireCatalogue.h"

namespace longshot::wire {
namespace {

// One row of the tables, kept apart from the catalogue's own Message type so that the expected
// values are not derived from the code under test.
struct TableRow {
    std::uint8_t code;
    Direction direction;
    Server server;
    bool reliable;
    std::size_t n;  // N as the table gives it; the least N for a frame that grows with a text
};

constexpr auto kUp = Direction::ToServer;
constexpr auto kDown = Direction::ToClient;
constexpr auto kMaster = Server::Master;
constexpr auto kGame = Server::Game;
// For acknowledgements and pings, which pass on a link to the master as well as to a game server.
constexpr auto kEither = Server::Either;

// clang-format off
// The request table, the frames that are not requests and the received frames, as published:
// N counts the id of a reliable frame; the auth takes 20 + the auth id's length.
const TableRow kPublished[] = {
    {1, kUp, kMaster, true, 20},    {9, kUp, kMaster, true, 5},    {21, kUp, kMaster, true, 6},
    {22, kUp, kMaster, true, 6},    {24, kUp, kMaster, true, 5},   {25, kUp, kMaster, true, 5},
    {26, kUp, kMaster, true, 8},    {27, kUp, kMaster, true, 6},   {28, kUp, kMaster, true, 5},
    {32, kUp, kMaster, true, 4},    {33, kUp, kMaster, true, 5},   {35, kUp, kMaster, true, 5},
    {3, kUp, kGame, true, 20},      {16, kUp, kGame, true, 16},    {18, kUp, kGame, true, 4},
    {29, kUp, kGame, true, 4},      {30, kUp, kGame, true, 5},     {31, kUp, kGame, true, 5},
    {34, kUp, kGame, true, 4},      {0, kUp, kMaster, false, 0},   {2, kUp, kGame, false, 5},
    {4, kUp, kEither, false, 4},    {6, kUp, kEither, false, 0},   {5, kUp, kEither, false, 0},
    {9, kDown, kMaster, true, 117}, {15, kDown, kMaster, true, 10}, {19, kDown, kMaster, false, 0},
    {20, kDown, kMaster, true, 113}, {3, kDown, kGame, false, 3},   {17, kDown, kGame, true, 19},
    {23, kDown, kGame, true, 7},    {4, kDown, kEither, false, 4}, {7, kDown, kEither, false, 1},
};
// clang-format on

// Frames of our own beyond the published ones: a sign-in elsewhere.
const TableRow kOwn[] = {{36, kDown, kMaster, false, 0}};

// Three checks together make the match one to one: the totals agree, each row is found with its
// values, and no code is declared twice in one direction.
TEST(WireCatalogue, EveryPublishedFrameIsDeclaredOnceAsPublished) {
    // The loop below goes from the tables to the catalogue, so it would not notice a surplus
    // catalogue entry; the count does.
    ASSERT_EQ(std::size(kPublished) + std::size(kOwn), kMessages.size())
        << "a message the tables do not list";
    std::vector<TableRow> rows(std::begin(kPublished), std::end(kPublished));
    rows.insert(rows.end(), std::begin(kOwn), std::end(kOwn));
    for (const TableRow& row : rows) {
        const Message* m = Find(row.direction, row.server, row.code);
        // Fatal, because the checks after it read through the pointer.
        ASSERT_NE(m, nullptr) << int{row.code};
        // Compared separately from the lookup, so that the test does not rest on how Find treats
        // messages that belong to either server.
        EXPECT_EQ(m->server, row.server) << m->name;
        EXPECT_EQ(m->reliable, row.reliable) << m->name;
        EXPECT_EQ(m->minLength, row.n) << m->name;
    }
    // The key leaves out the server, which is stricter than the lookup needs: a code may mean one
    // thing up and another down, as 9 does, but may not be shared by the master and a game server
    // in the same direction.
    std::set<std::tuple<std::uint8_t, Direction>> seen;
    for (const Message& m : kMessages)
        EXPECT_TRUE(seen.insert({m.code, m.direction}).second) << m.name << " declared twice";
}

// A code alone does not name a message. Code 9 is a search going up and a found match coming down,
// and code 3 is a shot going up and a snapshot coming down, so a lookup without the direction
// would pick the wrong layout.
TEST(WireCatalogue, CodesAreLookedUpByDirectionAndServer) {
    EXPECT_EQ(Find(kUp, kMaster, 9)->name, "SearchGame");
    EXPECT_EQ(Find(kDown, kMaster, 9)->name, "match found");
    EXPECT_EQ(Find(kUp, kGame, 3)->name, "Fire");
    EXPECT_EQ(Find(kDown, kGame, 3)->name, "snapshot");
    EXPECT_EQ(Find(kUp, kGame, 21), nullptr) << "a master request is not a game server's";
    // Code 4 is declared going up for either server, but it is not reliable; FindRequest has to
    // leave it out even though the catalogue holds it.
    EXPECT_EQ(FindRequest(kMaster, 4), nullptr) << "an acknowledgement is not a request";
    // Four bytes of id and one byte for the event.
    EXPECT_EQ(FindRequest(kGame, 30)->minLength, 5u);
}

// The fields of each layout, as the received-record and request tables place them: no two
// overlap, and every field lies within the least N (or the record).
struct Layout {
    const char* name;
    // Counted from the same origin as the fields: the start of the frame for messages, with the
    // code at 0 and N at 1, or the start of the record for blocks and records.
    std::size_t end;  // one past the last position the layout may use
    std::vector<Field> fields;
};

// Overlap and overrun are errors here, but gaps are not: a byte that no field claims passes.
TEST(WireCatalogue, FieldsOfALayoutNeitherOverlapNorLeaveIt) {
    // N counts only what follows the code and N, so the end of the frame lies kDataAt further on.
    // The auth has a least N of 20 and ends at 22: the id takes 2 to 5 and the name 6 to 21.
    const auto through = [](const Message& m) { return m.minLength + kDataAt; };
    // Layouts that grow need another end than their least N. The auth answer gets 256, where its
    // longest text stops (12 + 244), and the snapshot gets the end of its fifth player block. The
    // auth id is left out because it starts at 22, just past the least frame. The bot shot
    // subtracts kRecordAt because its fields count from the record.
    const Layout layouts[] = {
        {"auth", through(auth::kMessage), {kMessageId, auth::userName}},
        {"buy upgrade",
         through(buy_upgrade::kMessage),
         {kMessageId, buy_upgrade::type, buy_upgrade::gun, buy_upgrade::upgrade,
          buy_upgrade::level}},
        {"state",
         through(state::kMessage),
         {state::angleHorizontal, state::angleVertical, state::binoculars}},
        {"fire",
         through(fire::kMessage),
         {kMessageId, fire::positionNumberTarget, fire::areaHit, fire::koffRange, fire::damage,
          fire::point, fire::direction}},
        {"fire miss",
         through(fire_miss::kMessage),
         {kMessageId, fire_miss::point, fire_miss::direction}},
        {"match found",
         through(match_found::kMessage),
         {kMessageId, match_found::gameServerAddress, match_found::slot, match_found::userName,
          match_found::windAngle, match_found::camo, match_found::guns, match_found::respawnTime,
          match_found::levelFlare, match_found::levelFireAudio}},
        {"auth answer",
         256,
         {kMessageId, auth_answer::statusAuth, auth_answer::versionBundle, auth_answer::portPrefix,
          auth_answer::versionLength, auth_answer::reqVersionApk}},
        {"balances",
         balances::kRecordSize,
         {balances::usd,          balances::crystals,        balances::xp,
          balances::level,        balances::equippedGun,     balances::equippedCamo,
          balances::camoOwned,    balances::gunsOwned,       balances::gunWear,
          balances::gunUpgrades,  balances::stamina,         balances::timeToAddStamina,
          balances::skillTactics, balances::skillMechanics,  balances::skillStealth,
          balances::battleXP,     balances::battleMoney,     balances::battleKills,
          balances::battleShots,  balances::battleHeadShots, balances::battleAccuracy,
          balances::battleAwards, balances::typeReward}},
        {"snapshot",
         snapshot::players.end(),
         {snapshot::numberPlayers, snapshot::statusGameServer, snapshot::time, snapshot::players}},
        {"snapshot block",
         snapshot::players.width,
         {snapshot::block::numberInRoom, snapshot::block::positionInLevel, snapshot::block::score,
          snapshot::block::playerState, snapshot::block::angleHorizontal,
          snapshot::block::angleVertical, snapshot::block::flBinocular, snapshot::block::kills,
          snapshot::block::deaths, snapshot::block::hp, snapshot::block::numberInRoomForRevenge}},
        {"fire relay",
         through(fire_relay::kMessage),
         {kMessageId, fire_relay::firePosition, fire_relay::targetPosition, fire_relay::hit,
          fire_relay::impactPoint, fire_relay::shotDirection}},
        {"bot shot",
         bot_fire::kMessage.minLength + kDataAt - bot_fire::kRecordAt,
         {bot_fire::firePosition, bot_fire::targetPosition, bot_fire::hit}},
    };
    for (const Layout& layout : layouts) {
        // One flag per position; a field that meets a flag already set shares that byte with an
        // earlier field.
        std::vector<bool> used(layout.end, false);
        for (const Field& f : layout.fields) {
            // Fatal, since the loop below indexes the flags up to the field's end and would run
            // outside the vector.
            ASSERT_LE(f.end(), layout.end) << layout.name << ": field at " << f.at;
            // The end covers all elements of a repeated field: five names of 16 bytes from 11 take
            // positions 11 to 90, and the wind angle follows at 91.
            for (std::size_t p = f.at; p < f.end(); ++p) {
                EXPECT_FALSE(used[p]) << layout.name << ": byte " << p << " twice";
                used[p] = true;
            }
        }
    }
    // The published end points of the records.
    EXPECT_EQ(match_found::levelFireAudio.end(), 119u);
    // Three directions of two bytes from 15 end at 21, which is also the least N of 19 plus the
    // two bytes before the data.
    EXPECT_EQ(fire_relay::shotDirection.end(), 21u);
    // N for two players: three leading bytes and two blocks of 14, 31 in all.
    EXPECT_EQ(snapshot::LengthFor(2), 3u + 28u);
    // The upgrades are one flat run of 21 two-byte values, seven to a row. Row 2, item 6 is index
    // 20, the last, and stands at 48 + 40 = 88.
    EXPECT_EQ(balances::gunUpgrades[7 * 2 + 6].at, 48u + 14 * 2 + 2 * 6);
}

// The published positions of every request's arguments (after the id, in the table's order) and
// of the received records' fields.
TEST(WireCatalogue, FieldsStandWhereTheTablesPutThem) {
    struct At {
        const char* what;
        Field field;
        // The width is that of one element and the count says how many follow each other, so {10,
        // 2, 3} covers positions 10 to 15.
        std::size_t at, width, count;
    };
    // Positions inside a player block count from the block, not the frame. Blocks start at 5 and
    // are 14 wide, so the score of the second one lies at 5 + 14 + 2 = 21 of the frame. The auth
    // id's 235 bytes from 22 reach 257, the end of a frame with N = 255.
    const At table[] = {
        {"auth name", auth::userName, 6, 16, 1},
        {"auth id", auth::authId, 22, 1, 235},
        {"search", search::typeGame, 6, 1, 1},
        {"buy weapon type", buy_weapon::type, 6, 1, 1},
        {"buy weapon gun", buy_weapon::weapon, 7, 1, 1},
        {"equip weapon gun", equip_weapon::weapon, 7, 1, 1},
        {"buy camo", buy_camo::camo, 6, 1, 1},
        {"equip camo", equip_camo::camo, 6, 1, 1},
        {"upgrade line", buy_upgrade::upgrade, 8, 1, 1},
        {"upgrade level", buy_upgrade::level, 9, 1, 1},
        {"repair gun", repair::gun, 7, 1, 1},
        {"skill", buy_skill::skill, 6, 1, 1},
        {"stamina", stamina::type, 6, 1, 1},
        {"dollars offer", buy_usd::type, 6, 1, 1},
        {"state horizontal", state::angleHorizontal, 2, 2, 1},
        {"state binoculars", state::binoculars, 6, 1, 1},
        {"fire target", fire::positionNumberTarget, 6, 1, 1},
        {"fire damage", fire::damage, 9, 1, 1},
        {"fire point", fire::point, 10, 2, 3},
        {"fire direction", fire::direction, 16, 2, 3},
        {"miss point", fire_miss::point, 6, 2, 3},
        {"miss direction", fire_miss::direction, 12, 2, 3},
        {"client event", client_event::typeEvent, 6, 1, 1},
        {"armour", buy_armor::type, 6, 1, 1},
        {"ping answer", ping_answer::which, 2, 1, 1},
        {"match address", match_found::gameServerAddress, 6, 1, 4},
        {"match slot", match_found::slot, 10, 1, 1},
        {"match names", match_found::userName, 11, 16, 5},
        {"match wind", match_found::windAngle, 91, 2, 1},
        {"match camo", match_found::camo, 94, 1, 5},
        {"match respawn", match_found::respawnTime, 104, 1, 5},
        {"match fire sound", match_found::levelFireAudio, 114, 1, 5},
        {"auth status", auth_answer::statusAuth, 6, 1, 1},
        {"auth bundle", auth_answer::versionBundle, 7, 2, 1},
        {"auth prefix", auth_answer::portPrefix, 9, 1, 2},
        {"auth text length", auth_answer::versionLength, 11, 1, 1},
        {"auth text", auth_answer::reqVersionApk, 12, 1, 244},
        {"balances dollars", balances::usd, 0, 3, 1},
        {"balances upgrades", balances::gunUpgrades, 48, 2, 21},
        {"balances stamina time", balances::timeToAddStamina, 91, 2, 1},
        {"balances reward", balances::typeReward, 108, 1, 1},
        {"snapshot clock", snapshot::time, 4, 1, 1},
        {"snapshot blocks", snapshot::players, 5, 14, 5},
        {"block score", snapshot::block::score, 2, 2, 1},
        {"block revenge", snapshot::block::numberInRoomForRevenge, 13, 1, 1},
        {"relay hit", fire_relay::hit, 8, 1, 1},
        {"relay point", fire_relay::impactPoint, 9, 2, 3},
        {"relay direction", fire_relay::shotDirection, 15, 2, 3},
        {"bot hit", bot_fire::hit, 2, 1, 1},
    };
    for (const At& row : table) {
        EXPECT_EQ(row.field.at, row.at) << row.what;
        EXPECT_EQ(row.field.width, row.width) << row.what;
        EXPECT_EQ(row.field.count, row.count) << row.what;
    }
    // The table above checks only places and sizes, yet a field in the right place still reads
    // wrongly under another kind: -150 is 0x8096 as sign and magnitude but 0xFF6A in two's
    // complement.
    EXPECT_EQ(fire::point.kind, Kind::SignMagnitude);
    EXPECT_EQ(fire_relay::impactPoint.kind, Kind::SignMagnitude);
    EXPECT_EQ(snapshot::block::score.kind, Kind::Signed);
}

// Writes one field of each kind, checks some raw bytes, then reads the values back. The raw checks
// matter because a writer and reader that shared the same mistake would still agree with each
// other.
TEST(WireField, WriterAndReaderAgreeOnEveryKind) {
    std::array<std::uint8_t, 16> bytes{};
    // Field positions keep counting from the start of the frame, so with origin 6 the field at 6
    // lands in bytes[0] and the text at 15 in bytes[9].
    Writer w(bytes, 6);  // the data after a message id
    const Field u24{6, 3}, i16{9, 2, Kind::Signed}, sm{11, 2, Kind::SignMagnitude, 2},
        text{15, 4, Kind::Ascii};
    w.U(u24, 10000);
    w.I(i16, -2);
    w.SignMagnitude(sm[0], -150);
    w.SignMagnitude(sm[1], 40000);  // saturates at the largest magnitude
    w.Ascii(text, "Jo\xC3");        // cut to the field, outside ASCII sent as "?", zero padded
    // 10000 is 0x2710; in three bytes with the high byte first it becomes 00 27 10.
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x27);
    EXPECT_EQ(bytes[2], 0x10);
    // The sign takes the top bit and the magnitude 150 (0x96) the rest, giving 80 96.
    EXPECT_EQ(bytes[5], 0x80);
    EXPECT_EQ(bytes[6], 0x96);
    EXPECT_EQ(bytes[7], 0x7F);
    EXPECT_EQ(bytes[8], 0xFF);

    const Reader r(bytes, 6);
    EXPECT_EQ(r.U(u24), 10000u);
    EXPECT_EQ(r.I(i16), -2);
    EXPECT_EQ(r.SignMagnitude(sm[0]), -150);
    // Saturation loses the value: 40000 went in and the largest magnitude comes out.
    EXPECT_EQ(r.SignMagnitude(sm[1]), 32767);
    // The length is given because a plain literal would end at the zero byte, while the reader
    // hands back the padding as part of the text.
    EXPECT_EQ(r.Ascii(text), std::string("Jo?\0", 4));
    // The second argument limits how many characters are read, which is how a text shorter than
    // its field comes back without padding.
    EXPECT_EQ(r.Ascii(text, 2), "Jo");
}

// With origin 2 the four bytes stand at positions 2 to 5. A field must fit completely; one that
// only partly fits is treated like one that is wholly outside.
TEST(WireField, AFieldOutsideTheBytesReadsZeroAndIsNotWritten) {
    std::array<std::uint8_t, 4> bytes{1, 2, 3, 4};
    const Reader r(bytes, 2);
    // The last two positions, 4 and 5: the furthest a two-byte field can reach.
    EXPECT_EQ(r.U(Field{4, 2}), 0x0304u);
    EXPECT_EQ(r.U(Field{5, 2}), 0u) << "runs past the end";
    EXPECT_EQ(r.U(Field{1}), 0u) << "before the origin";
    EXPECT_TRUE(r.Bytes(Field{5, 2}).empty());
    // Two of the four characters are present, but the result is empty rather than a shortened
    // text.
    EXPECT_EQ(r.Ascii(Field{4, 4, Kind::Ascii}), "");
    Writer w(bytes, 2);
    // Position 5 exists and 6 does not. The byte at 5 has to stay 4, so a refused write leaves no
    // half-written value.
    w.U(Field{5, 2}, 0xFFFF);
    w.Ascii(Field{3, 8, Kind::Ascii}, "long");
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

// Fifteen bits of magnitude give a range of -32767 to 32767, symmetrical, unlike a two's
// complement 16-bit value.
TEST(WireField, SignMagnitudeEdges) {
    EXPECT_EQ(ToSignMagnitude(0), 0);
    EXPECT_EQ(ToSignMagnitude(-1), 0x8001);
    EXPECT_EQ(ToSignMagnitude(32767), 0x7FFF);
    // The magnitude 32768 needs a sixteenth bit, so it is held at 32767 and would be read back as
    // -32767.
    EXPECT_EQ(ToSignMagnitude(-32768), 0xFFFF);
    // The smallest 32-bit value has no positive counterpart in its own type, so simply negating it
    // to get the magnitude would overflow.
    EXPECT_EQ(ToSignMagnitude(std::numeric_limits<std::int32_t>::min()), 0xFFFF);
    // Zero has two encodings on the wire. The writer gives 0x0000 for it, but the reader must
    // accept both.
    EXPECT_EQ(FromSignMagnitude(0x8000), 0) << "minus zero";
    EXPECT_EQ(FromSignMagnitude(0xFFFF), -32767);
    EXPECT_EQ(FromSignMagnitude(0x7FFF), 32767);
}

}  // namespace
}  // namespace longshot::wire
