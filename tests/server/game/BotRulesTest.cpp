// The bots' fire by league on GameRooms with a hand-driven clock: a player who only watches
// (placed, never shooting, never moving) against a room of four bots, over seeded battles. A
// beginner in bronze lives through a minute or more on average; silver and master are harder;
// and the rules come from the server's settings.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameRooms.h"
#include "server/game/GameTestSupport.h"

namespace longshot::server {
namespace {

using namespace std::chrono_literals;
using test::Plain;
using test::Reliable;

constexpr int kSeeds = 12;
// Long battles, so that nearly every life ends in a death rather than at the end.
constexpr auto kLength = std::chrono::seconds(600);

struct Watched {
    std::chrono::milliseconds inPlay{0};
    int deaths = 0;
    // Seconds in play per death: the mean life, the lives cut short by the end counted for
    // the time they lasted.
    double MeanLifeSeconds() const {
        return std::chrono::duration<double>(inPlay).count() / std::max(deaths, 1);
    }
};

class BotRulesTest : public testing::Test {
protected:
    BattleLevels levels = [] {
        BattleLevels l;
        EXPECT_EQ(LoadBattleLevels(DefaultBattleLevelsDirectory(), l), "");
        return l;
    }();
    test::RecordingSink sink;

    // One watching player in slot 0 of each battle, the rest bots, close range of the league.
    Watched Watch(int league, const BattleTuning& tuning) {
        Watched watched;
        const asio::ip::udp::endpoint from{asio::ip::make_address_v4("127.0.0.61"), 40000};
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            GameRooms rooms(
                levels, kLength,
                [](const asio::ip::udp::endpoint&, std::span<const std::uint8_t>) {}, sink, seed,
                tuning);
            SteadyTime now = std::chrono::steady_clock::now();
            RoomPlan room;
            room.gameType = 3 * league;
            QueuedPlayer watcher;
            watcher.accountId = 1;
            watcher.portPrefix = {0x31, 0x00};
            watcher.gameType = room.gameType;
            watcher.appearance.respawnTime = 10;
            room.humans[0] = watcher;
            rooms.AddRoom(room, now);
            const auto send = [&](const test::Bytes& frame) {
                test::Bytes datagram{0x31, 0x00};
                datagram.insert(datagram.end(), frame.begin(), frame.end());
                rooms.OnDatagram(datagram, from, now);
            };
            send(Reliable(18, 1));  // the level is loaded
            const Battle& battle = *rooms.battles().front();
            for (int step = 0; !battle.Ended(); ++step) {
                now += 100ms;
                // Heard every second, as a client's state frames are, so the battle is not
                // abandoned.
                if (step % 10 == 0) send(Plain(2, {0x46, 0x50, 0x01, 0x2C, 1}));
                const bool wasInPlay = battle.slot(0).inPlay;
                rooms.Tick(now);
                if (wasInPlay) watched.inPlay += 100ms;
                if (wasInPlay && !battle.slot(0).inPlay && !battle.Ended()) ++watched.deaths;
            }
        }
        return watched;
    }
};

TEST_F(BotRulesTest, ABeginnerWhoOnlyWatchesLivesAMinuteInBronzeAndLessAboveIt) {
    const BattleTuning defaults;
    const Watched bronze = Watch(0, defaults);
    const Watched silver = Watch(1, defaults);
    const Watched master = Watch(2, defaults);
    EXPECT_GT(bronze.deaths, kSeeds) << "the bots of bronze still kill";
    EXPECT_GE(bronze.MeanLifeSeconds(), 60);
    EXPECT_LT(silver.MeanLifeSeconds(), bronze.MeanLifeSeconds());
    EXPECT_LT(master.MeanLifeSeconds(), silver.MeanLifeSeconds());
    RecordProperty("bronze", std::to_string(bronze.MeanLifeSeconds()));
    RecordProperty("silver", std::to_string(silver.MeanLifeSeconds()));
    RecordProperty("master", std::to_string(master.MeanLifeSeconds()));
}

// The league's fire interval and odds are the server's settings: bronze played by the rules it
// had before (a shot every 4.5 s on average from each bot, a quarter of them hits) kills a
// watching beginner within half a minute, and the test aid's odds override every league's.
TEST_F(BotRulesTest, TheIntervalAndOddsOfEachLeagueAreSettings) {
    BattleTuning harsh;
    harsh.bots.fireSeconds[0] = 4.5;
    harsh.bots.hitPercent[0] = 25;
    EXPECT_LT(Watch(0, harsh).MeanLifeSeconds(), 30);

    BattleTuning never;
    never.botHitPercent = 0;
    const Watched untouched = Watch(2, never);
    EXPECT_EQ(untouched.deaths, 0);
}

}  // namespace
}  // namespace longshot::server
