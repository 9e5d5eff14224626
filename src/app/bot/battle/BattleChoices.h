#pragma once
// The bot's battle choices that follow from what the screen says: when to move to another
// firing position, whether to buy the respawn, which armour to buy at the start. Plain rules
// on plain values, so they can be checked case by case.
#include <optional>
#include <string_view>

namespace longshot::bot {

// The shots the other players aim at us, as the screen tells them: the blood flash of a hit, the
// damage arrow of a shot that missed. Two hits in a row say the shooter has found us: time to
// relocate. A miss between them, a relocation or a new life starts the count again.
class HitStreak {
public:
    void Hit() { ++hits_; }
    void Missed() { hits_ = 0; }
    void Moved() { hits_ = 0; }
    bool relocate() const { return hits_ >= kHitsBeforeMoving; }
    int hits() const { return hits_; }

    static constexpr int kHitsBeforeMoving = 2;

private:
    int hits_ = 0;
};

// The respawn is bought when spending is allowed and the crystals shown cover the price shown;
// otherwise, or while either cannot be read, the bot waits out the countdown.
enum class RespawnChoice { Buy, Wait };
RespawnChoice ChooseRespawn(bool spend, std::optional<int> crystals, std::optional<int> price);

// The armour offer: the body armour first (it gives more), then the helmet, each while the
// dollars shown cover its price and it is not bought yet.
enum class ArmourChoice { Body, Helmet, None };
inline constexpr int kBodyArmourPrice = 100;
inline constexpr int kHelmetPrice = 50;
ArmourChoice ChooseArmour(bool spend, std::optional<int> dollars, bool bodyBought,
                          bool helmetBought);

// The first whole number in a text ("$ 1234" -> 1234, "2" -> 2); nullopt for none.
std::optional<int> NumberIn(std::string_view text);

}  // namespace longshot::bot
