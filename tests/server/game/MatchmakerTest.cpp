// Matchmaking: rooms of five per game type, bots after the wait, and the match-found data as the
// real client's parser reads it.
#include <gtest/gtest.h>

#include "ClientLibrary/Client.h"
#include "game/Matchmaker.h"
#include "server/game/GameTestSupport.h"

namespace longshot::server {
namespace {

using namespace std::chrono_literals;
using test::Bytes;

// Builds a player whose looks follow from the id, so a test can tell whose values arrived: id 2
// gives camo 2, gun 2 and respawn time 7. Camo wraps at 8 and gun at 7, and the flare and fire
// sound levels are the same for everyone.
QueuedPlayer Player(std::int64_t id, int gameType) {
    QueuedPlayer p;
    p.accountId = id;
    p.displayName = "player" + std::to_string(id);
    p.portPrefix = {0x20, static_cast<std::uint8_t>(id)};
    p.gameType = gameType;
    p.appearance.camo = static_cast<std::uint8_t>(id % 8);
    p.appearance.gun = static_cast<std::uint8_t>(id % 7);
    p.appearance.respawnTime = static_cast<std::uint8_t>(5 + id);
    p.appearance.flareLevel = 40;
    p.appearance.fireSoundLevel = 55;
    return p;
}

// What the matchmaker handed to its callbacks, in the order of the calls.
struct Formed {
    std::vector<RoomPlan> rooms;
    std::vector<MatchFound> found;
};

class MatchmakerTest : public testing::Test {
protected:
    // Declared before the matchmaker, whose callbacks write into it: members are destroyed in
    // reverse order, so it outlives them.
    Formed formed;
    Matchmaker matchmaker{
        3s, {127, 0, 0, 60}, [this](const RoomPlan& r) { formed.rooms.push_back(r); }};
    void SetUp() override {
        matchmaker.SetMatchFoundCallback(
            [this](const MatchFound& f) { formed.found.push_back(f); });
    }
    // Polls are given times counted from here, so the tests pass the bot wait without sleeping.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
};

TEST_F(MatchmakerTest, FiveHumansOfOneGameTypeMakeARoomAtOnce) {
    for (int id = 1; id <= 4; ++id) ASSERT_TRUE(matchmaker.Enqueue(Player(id, 4)));
    ASSERT_TRUE(matchmaker.Enqueue(Player(9, 5)));  // another game type does not join them
    // Four of type 4 are one short, and the 3 s wait has not run out, so neither way of forming a
    // room applies.
    EXPECT_EQ(matchmaker.Poll(now), 0);
    EXPECT_EQ(matchmaker.Waiting(4), 4);
    ASSERT_TRUE(matchmaker.Enqueue(Player(5, 4)));
    EXPECT_EQ(matchmaker.Poll(now), 1);
    ASSERT_EQ(formed.rooms.size(), 1u);
    const RoomPlan& room = formed.rooms[0];
    EXPECT_EQ(room.gameType, 4);
    for (int slot = 0; slot < kRoomSize; ++slot) {
        ASSERT_TRUE(room.humans[slot]);
        EXPECT_EQ(room.humans[slot]->accountId, slot + 1);  // queue order
    }
    ASSERT_EQ(formed.found.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(formed.found[k].slot, k);
    EXPECT_EQ(matchmaker.Waiting(4), 0);
    EXPECT_EQ(matchmaker.Waiting(5), 1);
}

// The master asks for a player's release when it sees him back in the menu, before his next
// search is queued: the release reaches the game server before the room that search leads to,
// so it is never that room's slot that goes.
TEST_F(MatchmakerTest, AReleaseIsHandedOverBeforeTheRoomOfTheSearchAfterIt) {
    // Both callbacks write to one list, since two separate lists would not show which call came
    // first.
    std::vector<std::string> calls;
    Matchmaker m{0s, {127, 0, 0, 60}, [&](const RoomPlan& r) {
                     calls.push_back("room " + std::to_string(r.humans[0]->accountId));
                 }};
    m.SetReleaseCallback(
        [&](std::int64_t id) { calls.push_back("release " + std::to_string(id)); });
    m.Release(7);
    ASSERT_TRUE(m.Enqueue(Player(7, 1)));
    // Taken after the player is queued; the fixture's now is older and could fall before the start
    // of his wait.
    const auto later = std::chrono::steady_clock::now();  // no bot wait: due at once
    EXPECT_EQ(m.Poll(later), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"release 7", "room 7"}));
    EXPECT_EQ(m.Poll(later), 0);
    EXPECT_EQ(calls.size(), 2u) << "handed over once";
}

TEST_F(MatchmakerTest, FewerHumansGetBotsAfterTheWait) {
    ASSERT_TRUE(matchmaker.Enqueue(Player(1, 0)));
    ASSERT_TRUE(matchmaker.Enqueue(Player(2, 0)));
    // The wait runs from the queueing, not from the first poll: counted from this poll, the next
    // one would be only 200 ms in and form nothing.
    EXPECT_EQ(matchmaker.Poll(now + 2900ms), 0);
    EXPECT_EQ(matchmaker.Poll(now + 3100ms), 1);
    ASSERT_EQ(formed.rooms.size(), 1u);
    const RoomPlan& room = formed.rooms[0];
    EXPECT_TRUE(room.humans[0] && room.humans[1]);
    // A slot without a human is a bot's, but its name is still filled in.
    for (int slot = 2; slot < kRoomSize; ++slot) {
        EXPECT_FALSE(room.humans[slot]) << slot;
        EXPECT_FALSE(room.names[slot].empty()) << "a bot has a name to show";
    }
    EXPECT_EQ(formed.found.size(), 2u) << "only humans are told";
}

TEST_F(MatchmakerTest, CancelAndRequeueAndRefusedGameTypes) {
    EXPECT_FALSE(matchmaker.Enqueue(Player(1, 9)));
    EXPECT_FALSE(matchmaker.Enqueue(Player(1, -1)));
    ASSERT_TRUE(matchmaker.Enqueue(Player(1, 2)));
    // A second search by the same account succeeds and takes him out of the queue of type 2.
    ASSERT_TRUE(matchmaker.Enqueue(Player(1, 3)));  // moves, never queued twice
    EXPECT_EQ(matchmaker.Waiting(2), 0);
    EXPECT_EQ(matchmaker.Waiting(3), 1);
    matchmaker.Cancel(1);
    matchmaker.Cancel(77);  // not queued: nothing
    EXPECT_EQ(matchmaker.Waiting(3), 0);
    // Ten seconds is well past the wait, so an entry left behind by the cancel would come out here
    // as a room with bots.
    EXPECT_EQ(matchmaker.Poll(now + 10s), 0);
}

// The payload goes into a master frame (code 9) and through the client's own parser.
TEST_F(MatchmakerTest, MatchFoundDataReadsBackThroughTheClientParser) {
    QueuedPlayer longName = Player(1, 7);
    longName.displayName = "a-name-longer-than-sixteen";
    ASSERT_TRUE(matchmaker.Enqueue(longName));
    ASSERT_TRUE(matchmaker.Enqueue(Player(2, 7)));
    ASSERT_EQ(matchmaker.Poll(now + 4s), 1);
    ASSERT_EQ(formed.found.size(), 2u);
    // The second player's message is used because its slot is 1: a slot number that was never read
    // could pass for 0.
    const MatchFound& second = formed.found[1];
    const auto payload = second.Payload();

    Client client("127.0.0.1", 5000, true, false, ClientOptions::Offline());
    // Puts the client by hand into the state the frame is meant for; status starts at 1, so the 2
    // expected below has to come from handling it.
    client.flAuthDone = true;
    client.status = 1;
    // Four bytes of message id, here ending in 1, go ahead of the payload, as in the Reliable
    // helper.
    Bytes data(4, 0);
    data[3] = 1;
    data.insert(data.end(), payload.begin(), payload.end());
    const Bytes frame = WAKETx::Frame(9, data);
    client.HandleDatagram(frame,
                          asio::ip::udp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 4999));

    ASSERT_EQ(client.status.load(), 2);
    EXPECT_EQ(client.ipGameServer, "127.0.0.60");
    EXPECT_EQ(client.numberInRoom.load(), 1);
    EXPECT_EQ(client.windAngle.load(), second.windAngle);
    EXPECT_LT(second.windAngle, 360);
    // Player sets 5 + id, so id 2 has 7, while slot 0's player would give 6.
    EXPECT_EQ(client.timeRespawn.load(), 7) << "slot 1's own respawn time";
    // The 26 characters of the name are compared up to the 16th, which ends in "th".
    EXPECT_EQ(client.userName[0].substr(0, 16), "a-name-longer-th");
    EXPECT_EQ(client.userName[1].substr(0, 7), "player2");
    for (int k = 0; k < kRoomSize; ++k) {
        EXPECT_EQ(client.camo[k], second.appearance[k].camo) << k;
        EXPECT_EQ(client.guns[k], second.appearance[k].gun) << k;
        EXPECT_EQ(client.levelFlare[k], second.appearance[k].flareLevel) << k;
        EXPECT_EQ(client.levelFireAudio[k], second.appearance[k].fireSoundLevel) << k;
    }
    // The loop compares only with the message itself, so these fixed values from Player show that
    // the levels came through from the queued players.
    EXPECT_EQ(client.levelFlare[1], 40);
    EXPECT_EQ(client.levelFireAudio[0], 55);
}

}  // namespace
}  // namespace longshot::server
