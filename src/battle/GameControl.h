#pragma once
// The small shared state of a battle, on "Main Camera" of a battle scene: the gun type of this
// battle, the local player's hit points, cartridges and whether he is in play, the last killer,
// and the hit points of the soldiers at the other firing positions. The network controller's
// per-frame dispatch writes most of it from the snapshots; the other battle components read it.
// Its start-up also caps the rendering resolution, and it sets it again when the window changes
// its size. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace longshot {

class LevelControl;
class NetworkControl;
class WeaponSettings;

class GameControl : public Component {
public:
    // A rendering resolution in pixels.
    struct Resolution {
        int width = 0;
        int height = 0;
        friend bool operator==(const Resolution&, const Resolution&) = default;
    };

    static constexpr std::int32_t kNobody = 255;  // no slot: nobody has killed us yet
    static constexpr std::int32_t kNowhere = -1;  // no firing position: not placed yet

    Ref<longshot::WeaponSettings> WeaponSettings;  // on "GameSettings"
    Ref<longshot::NetworkControl> NetworkControl;  // on "Network"; absent without that object
    Ref<longshot::LevelControl> LevelControl;      // on "Main Camera"
    std::int32_t curTypeGame = 0;  // gun type of this battle (0, 1, 2), set at start-up
    std::int32_t statusGameServer =
        0;                          // 0 while the battle runs; non-zero once the server ended it
    std::int32_t inGameStatus = 0;  // 1 while the local player is alive at a firing position
    std::int32_t bulletLastNumber = 0;  // cartridges left in the magazine
    std::int32_t hp = 128;  // the local player's hit points; 128 until the first snapshot
    // Firing position (index into LevelControl.soldiers) we hold; kNowhere before the first
    // placement, so no shot at another soldier's position is taken for one at us.
    std::int32_t positionInLevel = kNowhere;
    // Slot of the player who last killed us; kNobody until someone has (the server says 255).
    std::int32_t numberInRoomForRevenge = kNobody;
    std::vector<std::uint8_t> positionHp;     // hit points of the soldier at each firing position

    // The battle's rendering resolution for a screen of startWidth x startHeight at launch: 1024
    // wide up to a 1280-wide screen, else 1280 wide, the height scaled to keep the aspect ratio
    // (single precision, truncated). Nothing, so the current resolution stays, for a size that
    // is not positive (never recorded, or a broken display).
    static std::optional<Resolution> BattleResolution(int startWidth, int startHeight);

protected:
    void Start() override;
    void Update() override;

private:
    // Sets the battle's resolution for the start size recorded now.
    void ApplyBattleResolution();

    Resolution resolutionMadeFor_;  // the start size the current resolution was made for
};

}  // namespace longshot
