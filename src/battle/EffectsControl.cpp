/*
 * Draws shots reported from outside and keeps a short record of the calls. Both shot methods
 * follow one path: count the call, check the soldiers it names, play the avatar's shot, place
 * timed copies of the effects and record the outcome. UpdateIndicatorDamage only arms the arrow's
 * countdown; Update then turns, fades and finally hides the arrow frame by frame.
 */
#include "battle/EffectsControl.h"

#include "battle/DamageArrow.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/SoldierControl.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"

namespace longshot {
namespace {

// Which way an impact effect faces. The 180 is added to the y of a direction, not to an angle:
// it tilts the effect steeply upwards, off the surface it struck, and the blood and dirt
// effects are made to be seen that way.
Vector3 ImpactFacing(const Vector3& forward) {
    // The direction is not normalised, so the tilt depends on the distance: a level shot over 100
    // units gives (0, 180, 100), about 61 degrees up, and one over 300 units about 31.
    return Vector3(forward.x, forward.y + 180.0f, forward.z);
}

}  // namespace

void EffectsControl::Start() {
    if (GameObject* camera = GameObject::Find("Main Camera")) {
        LevelControl = camera->GetComponent<longshot::LevelControl>();
        GUIControl = camera->GetComponent<longshot::GUIControl>();
        GameControl = camera->GetComponent<longshot::GameControl>();
    }
    // Must come before the SetActive(false) below, because Find looks among active objects; the
    // kept reference is what later shows the arrow again.
    IndicatorAfterDamage = GameObject::Find("HitIndicator");
    if (IndicatorAfterDamage) {
        CanvasIndicatorAfterDamage = IndicatorAfterDamage->GetComponent<CanvasGroup>();
        IndicatorAfterDamage->SetActive(false);
    }
}

void EffectsControl::Record(const ShotCall& call) {
    if (recentCalls.size() == kRecentCalls) recentCalls.pop_front();
    recentCalls.push_back(call);
    // An indicator call that is not drawn is usually just a shot at somebody else, so it does not
    // count as ignored.
    if (!call.drawn && call.kind != ShotCall::Kind::Indicator) ++ignoredShots;
}

bool EffectsControl::HasSoldier(int position) const {
    // Also false for an empty slot in the list. Muzzle and PlayShot use LevelControl without a
    // check, so callers must ask this first.
    return LevelControl && position >= 0 &&
           position < static_cast<int>(LevelControl->soldiers.size()) &&
           LevelControl->soldiers[static_cast<std::size_t>(position)];
}

Vector3 EffectsControl::Muzzle(int position) const {
    return LevelControl->soldiers[static_cast<std::size_t>(position)]->transform().position() +
           Vector3(0, kMuzzleHeight, 0);
}

void EffectsControl::PlayShot(int position) const {
    // The avatars are a list of their own, so the index is checked again; without an avatar the
    // shot is silent but its tracer still flies.
    const auto& avatars = LevelControl->SoldierControl;
    const auto index = static_cast<std::size_t>(position);
    if (index < avatars.size() && avatars[index]) avatars[index]->PlayShot();
}

void EffectsControl::PlaceCopy(const GameObject* templ, const Vector3& at,
                               const Quaternion& rotation, float lifeSeconds) {
    if (!templ) return;
    if (GameObject* copy = Instantiate(templ, at, rotation)) Destroy(copy, lifeSeconds);
}

void EffectsControl::CreateTracerBloodOrGround(const FireRelayBytes& inputData) {
    // Counted before the check, so the total includes ignored shots.
    ++relayedShots;
    const FireRelayRecord shot = FireRelayRecord::Read(inputData);
    ShotCall call{ShotCall::Kind::Relayed, shot.firePosition, shot.targetPosition, shot.hit,
                  shot.impactPoint};
    if (!HasSoldier(shot.firePosition)) {
        Debug::LogWarning("A relayed shot from firing position {} ignored: the level has {}",
                          shot.firePosition, LevelControl ? LevelControl->soldiers.size() : 0);
        // call.drawn is still false here, which makes Record count the shot as ignored.
        return Record(call);
    }
    PlayShot(shot.firePosition);
    const Vector3 from = Muzzle(shot.firePosition);
    const Vector3& impact = shot.impactPoint;
    const Vector3 forward = impact - from;
    // The shooter's client sends a zero point for a shot that struck nothing within range; a
    // point with any single zero coordinate is taken for that as well.
    if (impact.x == 0 || impact.y == 0 || impact.z == 0) {
        Debug::Log("Air");
        // With no impact point there is no line to follow, so the tracer takes the angles sent
        // with the shot.
        PlaceCopy(Tracer.get(), from, Quaternion::Euler(shot.shotDirection), kTracerLife);
    } else {
        Debug::Log("Earth+Body");
        PlaceCopy(Tracer.get(), from, Quaternion::LookRotation(forward), kTracerLife);
        if (GUIControl) {
            const Ref<GameObject>& effect =
                shot.hit != 0 ? GUIControl->BloodHitEmitter : GUIControl->DirtHitEmitter;
            PlaceCopy(effect.get(), impact, Quaternion::LookRotation(ImpactFacing(forward)),
                      kImpactLife);
        }
    }
    call.drawn = true;
    Record(call);
}

void EffectsControl::CreateBotTracerBloodOrGround(std::uint8_t firePosition,
                                                  std::uint8_t targetPosition, std::uint8_t hit) {
    ++botShots;
    ShotCall call{ShotCall::Kind::Bot, firePosition, targetPosition, hit, Vector3::zero};
    // The target is needed as well as the shooter: a bot's shot brings no impact point, so its
    // position stands in for one.
    if (!HasSoldier(firePosition) || !HasSoldier(targetPosition)) {
        Debug::LogWarning("A bot's shot from firing position {} at {} ignored: the level has {}",
                          firePosition, targetPosition,
                          LevelControl ? LevelControl->soldiers.size() : 0);
        return Record(call);
    }
    PlayShot(firePosition);
    const Vector3 from = Muzzle(firePosition);
    // The tracer ends, and blood appears, at the same height above the target's origin as the
    // shooter's muzzle.
    const Vector3 to = Muzzle(targetPosition);
    const Vector3 forward = to - from;
    PlaceCopy(Tracer.get(), from, Quaternion::LookRotation(forward), kTracerLife);
    // A bot's miss shows no ground effect: the server says only whether it hit.
    if (hit != 0 && GUIControl)
        PlaceCopy(GUIControl->BloodHitEmitter.get(), to,
                  Quaternion::LookRotation(ImpactFacing(forward)), kImpactLife);
    call.drawn = true;
    Record(call);
}

void EffectsControl::UpdateIndicatorDamage(std::uint8_t firePosition, std::uint8_t targetPosition) {
    ShotCall call{ShotCall::Kind::Indicator, firePosition, targetPosition, 0, Vector3::zero};
    // A shooter the level does not have was already reported by the shot itself.
    if (GameControl && targetPosition == GameControl->positionInLevel && HasSoldier(firePosition)) {
        this->firePosition = firePosition;
        this->targetPosition = GameControl->positionInLevel;
        // A new hit while the arrow is showing restarts the full time and points it at the latest
        // shooter.
        timeAfterInputDamage = timeAfterDamage;
        if (IndicatorAfterDamage) IndicatorAfterDamage->SetActive(true);
        flIndicatorAfterDamage = true;
        call.drawn = true;
    }
    Record(call);
}

void EffectsControl::Update() {
    if (!flIndicatorAfterDamage) return;
    timeAfterInputDamage -= Time::deltaTime();
    const Camera* camera = Camera::main();
    const Transform& view = camera ? camera->transform() : transform();
    // Worked out anew each frame, so the arrow follows both the turning view and a moving shooter.
    // If the soldier is gone the roll stays as it was, while the fade and the countdown go on.
    if (IndicatorAfterDamage && HasSoldier(firePosition)) {
        const Vector3 shooter =
            LevelControl->soldiers[static_cast<std::size_t>(firePosition)]->transform().position();
        const Vector3 eye = view.position();
        // The bearing is measured from world forward, so the view's yaw is set against it: at yaw
        // 30 with the shooter at bearing 90, the roll is 30 - 90 = -60.
        const float bearing =
            DamageArrow::BearingSign(eye, shooter) * DamageArrow::UnsignedBearing(eye, shooter);
        // Zero with the shooter straight ahead, negative (clockwise) as he lies further right.
        DamageArrow::SetRoll(IndicatorAfterDamage->transform(), view.eulerAngles().y - bearing);
    }
    // Falls linearly with the time left: 1.5 of 2 seconds gives 0.75. The guard avoids dividing by
    // a zero duration.
    if (CanvasIndicatorAfterDamage)
        CanvasIndicatorAfterDamage->alpha =
            timeAfterDamage > 0 ? timeAfterInputDamage / timeAfterDamage : 0.0f;
    // The last step can take the alpha slightly below zero, but the arrow is hidden in the same
    // call.
    if (timeAfterInputDamage < 0) {
        if (IndicatorAfterDamage) IndicatorAfterDamage->SetActive(false);
        flIndicatorAfterDamage = false;
    }
}

}  // namespace longshot
