// A harness to watch the battle policy play one close-range battle in the window, against a
// reference server in-process on a loopback address of its own:
//
//   bot_battle_watch [SKILL [SEED]]     (DISPLAY set; LONGSHOT_TEST_ADDRESS_BASE moves the address)
//
// It prints the bot's tally at the end. Not a test: the window's cases watch the real client.
#include <cstdio>
#include <cstdlib>

#include "LiveBattle.h"
#include "app/WindowSession.h"
#include "app/WindowStart.h"

int main(int argc, char** argv) {
    using namespace longshot;
    bot::test::LiveBattleOptions options{.address = test::TestAddress("127.0.42.9"),
                                         .battleSeconds = 60,
                                         .botHitPercent = -1,
                                         .spawnPositions = {2, 1, 3, 4, 5},
                                         .policy = {.skill = 0.8f, .spend = true},
                                         .seed = 5,
                                         .timeoutSeconds = 120};
    if (argc > 1) options.policy.skill = std::strtof(argv[1], nullptr);
    if (argc > 2) options.seed = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    bot::test::LiveBattle battle(options);
    if (!battle.serverError().empty()) {
        std::fprintf(stderr, "server: %s\n", battle.serverError().c_str());
        return 1;
    }
    AppFlags flags;
    flags.window = "on";
    const Config config = battle.engine().Service<Config>();
    WindowStart window = StartWindow(flags, config);
    if (!window.module) {
        std::fprintf(stderr, "no window: %s\n", window.error.c_str());
        return 1;
    }
    battle.Play({}, [&](Engine& engine) {
        WindowSession session(engine, *window.module, config);
        session.Run();
    });
    if (const bot::BattlePolicy* policy = battle.policy()) {
        const bot::BattleTally& t = policy->tally();
        std::printf("bot: shots %d, hits %d, kills %d, deaths %d, left %d\n", t.shots, t.hits,
                    t.kills, t.deaths, policy->left());
    }
    return battle.backInTheMenu() ? 0 : 1;
}
