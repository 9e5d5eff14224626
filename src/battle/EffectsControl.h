#pragma once
// The other players' and the bots' shots as this client shows them, on "Main Camera": the
// shooter's avatar plays its shot (sound and muzzle flash), a tracer flies from the shooter along
// the shot, blood or dirt marks where it struck, and when the shot was aimed at our firing
// position an arrow turns towards the shooter and fades out over two seconds.
//
// NetworkControl's per-frame dispatch calls it on the main thread for each relayed shot, after
// the network thread has stored the record. Our own shots are drawn by GUIControl's trigger.
// A shot naming a soldier this level does not have is ignored with one warning: the server and
// the level disagree, and there is nothing sensible to draw.
#include <cstdint>
#include <deque>

#include "network/FireRelayRecord.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace longshot {

class CanvasGroup;
class GameControl;
class GameObject;
class GUIControl;
class LevelControl;

class EffectsControl : public Component {
public:
    // One call of the dispatch as it arrived, kept for diagnostics and tests.
    struct ShotCall {
        enum class Kind { Relayed, Bot, Indicator };
        Kind kind = Kind::Relayed;
        int firePosition = 0;
        int targetPosition = 0;
        int hit = 0;
        Vector3 impactPoint;  // relayed shots only; (0, 0, 0) a miss into the air
        bool drawn = false;   // false: ignored (a soldier index outside the level)
    };
    static constexpr std::size_t kRecentCalls = 16;

    static constexpr float kMuzzleHeight = 1.5f;  // above the soldier's origin
    static constexpr float kTracerLife = 2.0f;    // seconds; the copy animates itself meanwhile
    static constexpr float kImpactLife = 1.0f;

    Ref<longshot::LevelControl> LevelControl;
    Ref<longshot::GUIControl> GUIControl;  // owns BloodHitEmitter and DirtHitEmitter
    Ref<longshot::GameControl> GameControl;
    Ref<GameObject> Tracer;                // template copied for every shot; set in the scene
    Ref<GameObject> IndicatorAfterDamage;  // "HitIndicator": the damage-direction arrow
    Ref<CanvasGroup> CanvasIndicatorAfterDamage;  // the arrow's fading group
    bool flIndicatorAfterDamage = false;          // the arrow is showing
    float timeAfterInputDamage = 0;               // seconds left for the arrow
    std::int32_t firePosition = 0;    // soldier index of the shooter the arrow points to
    std::int32_t targetPosition = 0;  // soldier index hit: always ours
    float timeAfterDamage = 2;        // how long the arrow shows after a shot

    // What the dispatch called, newest last; at most kRecentCalls entries.
    std::deque<ShotCall> recentCalls;
    int relayedShots = 0, botShots = 0, ignoredShots = 0;

    // Another player's shot: the fire relay record as the game server sent it.
    void CreateTracerBloodOrGround(const FireRelayBytes& inputData);
    // A bot's shot, from the bot-fire record.
    void CreateBotTracerBloodOrGround(std::uint8_t firePosition, std::uint8_t targetPosition,
                                      std::uint8_t hit);
    // After each of the two above, with the same positions: raises the arrow when the shot was
    // aimed at us.
    void UpdateIndicatorDamage(std::uint8_t firePosition, std::uint8_t targetPosition);

protected:
    void Start() override;
    void Update() override;

private:
    void Record(const ShotCall& call);
    // Whether the level has a soldier at that firing position.
    bool HasSoldier(int position) const;
    // The muzzle of the soldier at a firing position the level has.
    Vector3 Muzzle(int position) const;
    // Plays the shot on the avatar at a firing position the level has.
    void PlayShot(int position) const;
    // A copy of the template at that place, removed after lifeSeconds; nothing without one.
    static void PlaceCopy(const GameObject* templ, const Vector3& at, const Quaternion& rotation,
                          float lifeSeconds);
};

}  // namespace longshot
