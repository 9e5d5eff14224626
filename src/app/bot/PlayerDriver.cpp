/*
 * Alternates, scene by scene, between a menu round and a battle policy, stepping one of them each
 * frame from the frame-end hook. Leaving a battle turns its tally into a pending result, which the
 * next menu round completes with the credit it reads; only then is the battle counted and its line
 * written. Finish belongs after the last frame, since it prints counters copied while the client
 * still existed.
 */
#include "app/bot/PlayerDriver.h"

#include "app/bot/BotReport.h"
#include "network/NetworkControl.h"
#include "platform/log/Log.h"

#include "ClientLibrary/Client.h"

#include <chrono>
#include <ostream>
#include <random>

namespace longshot::bot {
namespace {

constexpr const char* kMenuScene = "Menu";
constexpr const char* kBattleScenePrefix = "Level_";
// The battle rig's camera: the policy is made once it is there.
constexpr const char* kBattleCamera = "Main Camera";

}  // namespace

PlayerDriver::PlayerDriver(Engine& engine, PlayerOptions options, std::ostream& out)
    : engine_(engine), options_(options), out_(out), hands_(engine) {
    // The hook holds this object's address, so the destructor has to remove it before the object
    // goes.
    frameEndHook_ = engine_.AddHook(FramePoint::FrameEnd, [this] { OnFrameEnd(); });
}

PlayerDriver::~PlayerDriver() {
    engine_.RemoveHook(frameEndHook_);
}

std::uint32_t PlayerDriver::BattleSeed(std::uint32_t runSeed, int battle) {
    if (runSeed == 0) {
        std::random_device device;
        const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
        // The standard lets random_device repeat its sequence, so the clock's low 32 bits are
        // mixed in to keep runs apart.
        return device() ^ static_cast<std::uint32_t>(clock);
    }
    // Mixed, so neighbouring seeds and battles do not draw alike.
    std::seed_seq mixed{runSeed, static_cast<std::uint32_t>(battle)};
    std::uint32_t seed = 0;
    mixed.generate(&seed, &seed + 1);
    // A seeded run never yields 0, the value that means the clock in the options.
    return seed == 0 ? 1 : seed;
}

void PlayerDriver::OnFrameEnd() {
    // The client goes with the application's quit, before Finish: keep its figures as of the
    // last frame.
    if (const auto& client = NetworkControl::client) {
        requests_.sent = client->counters.requestsSent.load();
        requests_.acknowledged = client->counters.requestsAcknowledged.load();
        requests_.repeated = client->counters.requestsRepeated.load();
    }
    // Tested after the copy above, so the request counts stay current while the application shuts
    // down.
    if (quitting_) return;
    const std::string& scene = engine_.activeSceneName();
    if (scene == kMenuScene)
        OnMenu();
    else if (scene.rfind(kBattleScenePrefix, 0) == 0)
        OnBattle();
    hands_.EndFrame();
}

void PlayerDriver::OnMenu() {
    if (battle_) {
        const auto& tally = battle_->tally();
        // The tally lives inside the battle policy, so its figures are copied out before the reset
        // destroys it.
        finished_ = Finished{tally.shots, tally.hits, tally.kills, tally.deaths,
                             engine_.realtimeSinceStartup() - battleSince_};
        battle_.reset();
        round_.reset();
    }
    if (!round_)
        round_ = std::make_unique<MenuRound>(
            engine_, hands_, MenuRoundOptions{options_.spend, options_.gameType},
            finished_.has_value());
    round_->Step();
    if (const std::optional<int> searching = round_->searching()) gameType_ = *searching;
    // The round keeps stepping over many frames until both halves are there; clearing the result
    // below keeps the line from being printed twice.
    if (!finished_ || !round_->credit()) return;

    BattleLine line;
    line.battle = ++battlesDone_;
    line.gameType = gameType_;
    line.shots = finished_->shots;
    line.hits = finished_->hits;
    line.kills = finished_->kills;
    line.deaths = finished_->deaths;
    line.xp = round_->credit()->xp;
    line.dollars = round_->credit()->dollars;
    line.seconds = finished_->seconds;
    line.memoryKiB = ResidentMemoryKiB().value_or(0);
    out_ << FormatBattleLine(line) << '\n' << std::flush;
    // In the log too, where it stands in order with the round's stores and purchases.
    Debug::Log("Bot: finished battle {} (game type {})", line.battle, line.gameType);
    finished_.reset();
    if (options_.battles > 0 && battlesDone_ >= options_.battles) {
        quitting_ = true;
        engine_.Quit();
    }
}

void PlayerDriver::OnBattle() {
    if (!battle_) {
        // Without the camera nothing is changed, and the next frame tries again.
        if (!engine_.Find(kBattleCamera)) return;
        round_.reset();
        BattleOptions battleOptions;
        battleOptions.skill = options_.skill;
        battleOptions.spend = options_.spend == Spend::All;
        // With none finished yet, the first battle is seeded as number 1, the number its line will
        // later carry.
        battle_ = std::make_unique<BattlePolicy>(engine_, hands_, battleOptions,
                                               BattleSeed(options_.seed, battlesDone_ + 1));
        battleSince_ = engine_.realtimeSinceStartup();
    }
    battle_->Step();
}

void PlayerDriver::Finish() {
    out_ << FormatDoneLine(battlesDone_, requests_) << '\n' << std::flush;
}

}  // namespace longshot::bot
