// The trigger of GUIControl: the misfire and jam rolls, the bullet's trace through the scene, the
// hit report to the game server, the magazine and its reload, the repair countdown.
#include <cmath>
#include <fmt/format.h>

#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/HudObjects.h"
#include "battle/LevelControl.h"
#include "battle/ShotRules.h"
#include "battle/SoldierControl.h"
#include "battle/TouchControl.h"
#include "battle/WeaponSettings.h"
#include "menu/content/GameType.h"
#include "network/NetworkControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

constexpr float kTraceStep = 10.0f;  // the bullet is traced in steps of this many units
// Nothing nearer than one step is ever hit (the rifle's own soldier stands there); the last step
// tested ends at kTraceEnd + kTraceStep.
constexpr float kTraceEnd = 1000.0f;
constexpr float kEmitterSeconds = 1.0f;  // a hit effect is removed after this
constexpr int kNoCorrectionWind = 18;    // the wind dial's middle: no correction

// The balances record current now, all zeros before the first one arrived.
std::shared_ptr<const BalancesRecord> Balances(const Ref<NetworkControl>& network) {
    static const auto none = std::make_shared<const BalancesRecord>();
    return network ? network->inputDataBalances.load() : none;
}

int GunTypeOf(const Ref<NetworkControl>& network) {
    const int mode = network ? network->numberReqGameMode : 0;
    return RangeOr(mode, 0);
}

void SetFill(const Ref<GameObject>& ring, float fill) {
    if (Image* image = hud::ComponentOf<Image>(ring)) image->fillAmount = fill;
}

// part / whole for a progress display; a whole of zero or less is a step already done.
float Progress(float part, float whole) {
    return whole > 0 ? part / whole : 1.0f;
}

}  // namespace

void GUIControl::Fire() {
    if (!WeaponSettings || !GameControl) return;
    const longshot::WeaponSettings& weapon = *WeaponSettings;
    if (timeLastFire < weapon.timePauseFire || timeLastReload < weapon.timeReload ||
        flIntRepair != 0)
        return;

    if (const int failure = MissfireJamming(); failure != ShotRules::kShot) {
        StartRepairWeapon(failure);
        // The failed cartridge is spent; an empty magazine is full again without a reload, the
        // repair time standing in for it.
        if (--GameControl->bulletLastNumber <= 0) GameControl->bulletLastNumber = weapon.bulletNumber;
        return;
    }

    if (LevelControl && audioSource) {
        const int gun = Balances(NetworkControl)->EquippedGun(GameControl->curTypeGame) - 1;
        const auto& clips = LevelControl->FireClip;
        if (gun >= 0 && gun < static_cast<int>(clips.size()) && clips[static_cast<std::size_t>(gun)]) {
            audioSource->clip = clips[static_cast<std::size_t>(gun)];
            audioSource->Play();
        }
    }

    TraceShot();

    if (--GameControl->bulletLastNumber <= 0) StartReloadAnim();
    timeLastFire = 0;
    hud::SetShown(RingProgressBar, true);
    if (TouchControl) TouchControl->FireTouch();
}

void GUIControl::TraceShot() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const longshot::WeaponSettings& weapon = *WeaponSettings;
    const Transform& view = camera->transform();
    const Vector3 eye = view.position();
    const Vector3 angles = view.eulerAngles();
    // A camera broken by a fault elsewhere must not send its NaNs as the shot's point and angles
    // (their conversion to the wire's integers is undefined): such a shot goes nowhere.
    if (!std::isfinite(eye.x) || !std::isfinite(eye.y) || !std::isfinite(eye.z) ||
        !std::isfinite(angles.x) || !std::isfinite(angles.y) || !std::isfinite(angles.z)) {
        Debug::LogWarning("Fire. The camera's position or rotation is not a number; no trace");
        return;
    }

    // The line of sight turned back by the dials: each gravity click raises it one tick, each
    // wind click above the middle turns it left one tick (below the middle, right).
    const Quaternion sight = Quaternion::Euler(
        angles.x - static_cast<float>(dialGravityInt) * weapon.dialAngleTick,
        angles.y - static_cast<float>(dialWindInt - kNoCorrectionWind) * weapon.dialAngleTick,
        angles.z);
    const Vector3 forward = sight * Vector3::forward;
    const Vector3 right = sight * Vector3::right;

    // The share of the wind that blows across this line of sight.
    const int windAngle = NetworkControl::client ? NetworkControl::client->windAngle.load() : 0;
    const float wind = ShotRules::CrossWind(windAngle, angles.y);

    // The aim point walks the line of sight; the bullet's point after f units lies below it by
    // the drop and beside it, along the sight's right, by the drift. The point is worked out
    // directly rather than by placing a probe object on it each step: nothing else reads the
    // probe, and a scene object made and destroyed per shot would only cost the frame.
    Vector3 aim = eye;
    Vector3 from = eye;
    float f = 0;
    for (;;) {
        f += kTraceStep;
        const float drop = weapon.GetOffsetPerDistance(f);
        aim = aim + forward * kTraceStep;
        const Vector3 to =
            aim + Vector3(0, drop, 0) + right * ShotRules::Drift(wind, drop, weapon.windKoff);

        const auto hit = Physics::Linecast(from, to);
        if (f > kTraceStep && hit) {
            ResolveHit(*hit, f, angles);
            break;
        }
        if (f > kTraceEnd) {
            ShowMiss();
            if (NetworkControl) NetworkControl->FireMiss(Vector3::zero, angles);
            break;
        }
        from = to;
    }

    // The aim node is left where the trace ended, as a marker of the last shot.
    if (TrajectoryTarget) TrajectoryTarget->transform().SetPositionAndRotation(aim, sight);
}

void GUIControl::ShowMiss() {
    hud::SetShown(MissScoreText, true);
    hud::SetShown(MISSText, true);
    timeLeftMissScoreText = timeShowText;
    flMissScoreText = true;
}

void GUIControl::ResolveHit(const RaycastHit& hit, float f, const Vector3& angles) {
    const longshot::WeaponSettings& weapon = *WeaponSettings;
    GameObject& struck = hit.gameObject();
    const Vector3 point = hit.point;
    const Quaternion effectRotation = Quaternion::Euler(angles.x, angles.y + 180.0f, angles.z);

    // A collider tagged as a soldier but with no avatar above it (or one whose position lies
    // outside the level's list) names no target the server could settle: it counts as the
    // scene.
    const SoldierControl* soldier =
        struck.CompareTag("Soldier") ? struck.GetComponentInParent<SoldierControl>() : nullptr;
    const auto& positionHp = GameControl->positionHp;
    if (soldier && (soldier->positionNumber < 0 ||
                    soldier->positionNumber >= static_cast<int>(positionHp.size()))) {
        Debug::LogWarning("Fire. {} of a soldier at position {}, which the level does not have",
                          struck.name, soldier->positionNumber);
        soldier = nullptr;
    }

    if (soldier) {
        const std::string hitsKey = fmt::format("hitsCount{}", GameControl->curTypeGame);
        PlayerPrefs::SetInt(hitsKey, PlayerPrefs::GetInt(hitsKey) + 1);

        const float koffRange =
            ShotRules::RangeKoff(f, weapon.startKoffDamageDistance, weapon.endKoffDamageDistance,
                                 weapon.koffDamageDistance);
        const int damage = ShotRules::DamageRoll(weapon.damage, weapon.damageRndRange, rnd);
        const int total = ShotRules::TotalDamage(koffRange, damage);
        const int target = soldier->positionNumber;
        const int targetHp = positionHp[static_cast<std::size_t>(target)];
        const ShotRules::Area area = ShotRules::AreaOfCollider(struck.name);

        if (area != ShotRules::Area::Other && NetworkControl) {
            NetworkControl->Fire(target, area == ShotRules::Area::Head ? 0 : 1,
                                 ShotRules::KoffRangeByte(koffRange), ShotRules::DamageByte(damage),
                                 point, angles);
        }
        if (area == ShotRules::Area::Head) hud::SetShown(HeadShotText, true);
        const int shown = ShotRules::ShownDamage(area, total, targetHp);

        if (Text* number = hud::ComponentOf<Text>(ScoreText)) number->text = fmt::format("{}", shown);
        hud::SetShown(ScoreText, true);
        timeLeftScoreText = timeShowText;
        flScoreText = true;

        Debug::Log(
            "Fire. {}. Distance: {}. RangeKoff: {}. Damage(wo RangeKoff, head-body): {}. "
            "TotalDamage: {}",
            struck.name, f, koffRange, damage, shown);
        if (GameObject* blood = Instantiate(BloodHitEmitter.get(), point, effectRotation))
            Destroy(blood, kEmitterSeconds);
    } else {
        if (GameObject* dirt = Instantiate(DirtHitEmitter.get(), point, effectRotation))
            Destroy(dirt, kEmitterSeconds);
        ShowMiss();
        if (NetworkControl) NetworkControl->FireMiss(point, angles);
    }
    Debug::Log(struck.name);
}

int GUIControl::MissfireJamming() {
    if (Balances(NetworkControl)->equippedCamo == ShotRules::kReliableCamo) return ShotRules::kShot;
    return ShotRules::MissfireJammingOutcome(procWear, rnd.Range(1, 101));
}

void GUIControl::GetWeaponWear() {
    const auto balances = Balances(NetworkControl);
    const int t = GunTypeOf(NetworkControl);
    curWear = balances->GunWear(t, balances->EquippedGun(t) - 1);
    maxWear = WeaponSettings ? WeaponSettings->maximumWear : 0;
    if (curWear > maxWear) curWear = maxWear;
    procWear = ShotRules::WearFraction(curWear, maxWear);
    if (ProcWearSlider) ProcWearSlider->fillAmount = 1.0f - procWear;
}

void GUIControl::StartRepairWeapon(int type) {
    flIntRepair = type;
    const bool misfire = type == ShotRules::kMisfire;
    if (WeaponSettings)
        timelastRepair = misfire ? WeaponSettings->timeMissfire : WeaponSettings->timeJamming;
    if (NetworkControl) NetworkControl->SendCMDClientEvent(misfire ? 1 : 2);
    hud::SetShown(misfire ? Missfire : Jamming, true);
}

void GUIControl::StartReloadAnim() {
    if (!WeaponSettings) return;
    if (timeLastFire < WeaponSettings->timePauseFire || timeLastReload < WeaponSettings->timeReload ||
        flIntRepair != 0)
        return;
    flReload = true;
    flReloadAudioStart = false;
    timeLastReload = 0;
    if (NetworkControl) NetworkControl->SendCMDClientEvent(0);
    hud::SetShown(RingProgressBar, true);
}

void GUIControl::UpdateMagazineAndRing(float dt) {
    if (WeaponSettings && GameControl && textBulletNumber)
        textBulletNumber->text =
            fmt::format("{}/{}", GameControl->bulletLastNumber, WeaponSettings->bulletNumber);

    timeLastFire += dt;
    timeLastReload += dt;
    timeLastDislocation += dt;

    if (!WeaponSettings || !GameControl) return;
    const longshot::WeaponSettings& weapon = *WeaponSettings;

    if (flReload && timeLastReload <= weapon.timeReload) {
        SetFill(RingProgressBar, Progress(timeLastReload, weapon.timeReload));
        if (!flReloadAudioStart && timeLastReload > 0.5f) {
            flReloadAudioStart = true;
            PlayClip(audioStartReload);
        }
        return;
    }
    if (flReload) {
        GameControl->bulletLastNumber = weapon.bulletNumber;
        hud::SetShown(RingProgressBar, false);
        PlayClip(audioEndReload);
        flReload = false;
    }
    if (timeLastFire < weapon.timePauseFire) {
        SetFill(RingProgressBar, timeLastFire / weapon.timePauseFire);
    } else {
        hud::SetShown(RingProgressBar, false);
    }
}

void GUIControl::UpdateRepair(float dt) {
    if (flIntRepair == 0) return;
    timelastRepair -= dt;
    const bool misfire = flIntRepair == ShotRules::kMisfire;
    const float whole =
        WeaponSettings ? (misfire ? WeaponSettings->timeMissfire : WeaponSettings->timeJamming) : 0;
    if (const Ref<Slider>& slider = misfire ? MissfireSlider : JammingSlider)
        slider->value = whole > 0 ? 1.0f - timelastRepair / whole : 1.0f;
    if (timelastRepair < 0) {
        flIntRepair = 0;
        hud::SetShown(Missfire, false);
        hud::SetShown(Jamming, false);
    }
}

}  // namespace longshot
