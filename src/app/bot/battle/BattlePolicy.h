#pragma once
// A bot's way of playing one battle, with nothing but what a person has: it reads the screen
// (widget texts and what is shown, through the automation's lookup), the camera's place and
// bearing, the soldiers shown in its view with a clear line to them, and the level's firing
// positions; it acts only through its hands (taps, finger drags, the battle's keys). It closes
// the help or buys the armour on offer, finds a soldier, turns to him, takes the scope, sets the
// gravity and wind dials from the range tables and the wind indicator, fires, waits out reloads
// and repairs, relocates when hit twice in a row, buys the respawn or waits for it, and leaves
// from the final table. Main thread only.
#include <cstdint>
#include <memory>

namespace longshot {
class Engine;
}

namespace longshot::bot {

class BotHands;

struct BattleTally {
    int shots = 0;  // FIRE presses that fired
    int hits = 0;   // shots the game counted as hitting a soldier
    int kills = 0;
    int deaths = 0;
};

struct BattleOptions {
    float skill = 0.7f;  // 0..1: how exactly it aims and corrects
    bool spend = true;   // armour offer and respawn may be bought (bot-spend all)
};

class BattlePolicy {
public:
    // Made when the battle scene's "Main Camera" is there; `seed` seeds the policy's own draws.
    BattlePolicy(Engine& engine, BotHands& hands, BattleOptions options, std::uint32_t seed);
    ~BattlePolicy();
    // Once a frame, at FrameEnd, while the battle scene is loaded: looks at the finished frame
    // and acts through `hands` (which the caller ends the frame of afterwards).
    void Step();
    // The final table's MENU has been pressed: the caller waits for the menu.
    bool left() const;
    const BattleTally& tally() const;

private:
    struct Play;
    std::unique_ptr<Play> play_;
};

}  // namespace longshot::bot
