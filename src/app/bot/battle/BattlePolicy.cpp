#include "app/bot/battle/BattlePolicy.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/bot/BotHands.h"
#include "app/bot/battle/AimFinger.h"
#include "app/bot/battle/BattleChoices.h"
#include "app/bot/battle/DialFinger.h"
#include "app/bot/battle/HudReadings.h"
#include "app/bot/battle/RangeTable.h"
#include "app/bot/battle/Sight.h"
#include "menu/content/LevelLayout.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace longshot::bot {
namespace {

// How far a pixel of drag feels to turn the view, as a share of the view's height in degrees
// over 90: a first guess a player corrects by looking again, which is all the bot does.
constexpr float kFeltSensitivity = 0.8f;
// Close enough through the binoculars to take the scope; close enough through the scope to read
// the meter under the cross-hair.
constexpr float kScopeAtDegrees = 2.0f;
constexpr float kRangeAtDegrees = 0.25f;
// A search look at a firing position: the view comes within this much, then rests a moment.
constexpr float kSearchNearDegrees = 4.0f;
constexpr double kSearchRestSeconds = 0.4;
// Presses of B and taps that change a screen wait for the screen to answer.
constexpr double kSwitchSeconds = 0.6;
constexpr double kTapAgainSeconds = 1.0;
// A press of FIRE that changed nothing on the counter within this time did not fire.
constexpr double kShotAnswerSeconds = 1.0;
// A blood flash this close to a damage arrow belongs to the same shot.
constexpr double kSameShotSeconds = 0.7;
// A camera moved this far was placed at a (new) firing position.
constexpr float kPlacedMoveUnits = 0.5f;
// The local player's row of the score table is drawn in gold.
constexpr float kGold[3] = {0.96f, 0.77f, 0.01f};
constexpr int kTableRows = 5;

float Yaw(const Vector3& d) {
    return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
}
// Positive looks down, as the camera's pitch.
float Pitch(const Vector3& d) {
    return -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
}

// "7/8" -> 7.
std::optional<int> CartridgesLeft(const std::string& counter) {
    if (counter.find('/') == std::string::npos) return std::nullopt;
    return NumberIn(counter);
}

std::string Row(const char* column, int row) {
    return column + std::to_string(row);
}

}  // namespace

struct BattlePolicy::Play {
    Play(Engine& e, BotHands& h, BattleOptions o, std::uint32_t seed);

    void Step();
    // The screens that come before and after the fighting.
    bool FinalTable();
    bool StartScreens();
    bool DeathWait();
    // The fighting, once placed.
    void WatchIncoming();
    void WatchShot();
    void Fight(const Camera& camera);
    void Search(const Camera& camera);
    void Aim(const Camera& camera, const Vector3& point, float share);
    bool SetDials(const Camera& camera);
    void TryFire(const Camera& camera, const Vector3& point);
    void Placed(const Camera& camera);
    void LiftFingers();
    void DrawShotNoise();
    int OwnPosition(const Vector3& eye) const;

    Engine& engine;
    BotHands& hands;
    BattleOptions options;
    std::mt19937 draws;
    HudReadings screen;
    AimFinger aim;
    DialFinger dial;
    std::vector<FiringPosition> positions;
    bool longRangeMeter = false;
    std::optional<Sight> sight;

    BattleTally tally;
    bool left = false;
    double now = 0;
    double nextTapAt = 0;
    double nextSwitchAt = 0;

    // Where we stand and whom we fight.
    std::optional<Vector3> eye;
    int target = -1;
    std::optional<DialSetting> wanted;   // the dials for this target, once ranged
    std::optional<DialSetting> counted;  // our own count of clicks, where the faces have no number
    Vector3 shotNoise;                   // this shot's miss of the aim point, world units
    int searchIndex = 0;
    std::optional<double> searchRestSince;
    double scopedAt = 0;
    bool scoped = false;

    // Our shot waiting for the counter to answer.
    struct PendingShot {
        double pressedAt = 0;
        std::string counter;
    };
    std::optional<PendingShot> pendingShot;
    std::optional<Vector2> lastAimError;  // the cross-hair's miss of the aim point last frame

    // Shots at us.
    HitStreak streak;
    float bloodAlpha = 0;
    float arrowAlpha = 0;
    double lastFlashAt = -100;
    std::optional<double> arrowAt;
    bool dead = false;
};

BattlePolicy::Play::Play(Engine& e, BotHands& h, BattleOptions o, std::uint32_t seed)
    : engine(e),
      hands(h),
      options(o),
      draws(seed),
      screen(e),
      aim(h, BotHands::kFirstDragFinger),
      dial(e, h, BotHands::kFirstDragFinger + 1) {
    options.skill = std::clamp(options.skill, 0.0f, 1.0f);
    // The scene's name says the range ("Level_02": long), as the menu's choice did.
    const std::string& scene = engine.activeSceneName();
    const int gunType = scene.empty() ? 0 : std::clamp(scene.back() - '0', 0, 2);
    if (auto layout = ReadLevelLayoutFile(DefaultLevelsDirectory() / LevelLayoutFileName(gunType)))
        positions = layout.value().positions;
    // The long range's meter reads ten times the distances its range tables list, so a player
    // there reads the table at a tenth of the meter.
    longRangeMeter = gunType == 2;
    sight.emplace(engine, static_cast<int>(positions.size()));
    DrawShotNoise();
}

void BattlePolicy::Play::LiftFingers() {
    aim.Lift();
    dial.Lift();
}

void BattlePolicy::Play::DrawShotNoise() {
    // Less skill, a wider miss of the body's middle: at 0.7 about the body's half width, at 0
    // three times that; the hand errs more up and down than across.
    std::normal_distribution<float> spread(0.0f, (1.0f - options.skill) * 0.8f);
    shotNoise = Vector3(spread(draws), spread(draws) * 1.5f, 0);
}

void BattlePolicy::Play::Step() {
    if (left) return;
    now = engine.realtimeSinceStartup();
    if (FinalTable() || StartScreens() || DeathWait()) return;

    const bool placed = screen.Shown("ButtonBinocularOff") || screen.Shown("ButtonBinocularOn");
    const Camera* camera = Camera::main();
    // Not yet at a position, or moving to another behind the blackout: nothing to do but wait.
    if (!placed || !camera || screen.Value("BlackOut").value_or(0) > 0.01f) {
        LiftFingers();
        return;
    }
    dead = false;
    Placed(*camera);
    WatchIncoming();
    WatchShot();
    if (streak.relocate() && screen.Shown("ButtonDislocation") &&
        screen.Value("ButtonDislocationImageCircleWhite").value_or(0) >= 0.999f) {
        hands.Press(Key::M);
        streak.Moved();
        LiftFingers();
        return;
    }
    Fight(*camera);
}

bool BattlePolicy::Play::FinalTable() {
    if (!screen.Shown("GoToMenu") || !screen.Shown("ZeroTime")) return false;
    LiftFingers();
    for (int row = 0; row < kTableRows; ++row) {
        if (!screen.TextInColour(Row("namePlayer", row), kGold[0], kGold[1], kGold[2])) continue;
        if (auto kills = NumberIn(screen.KeptText(Row("kills", row)))) tally.kills = *kills;
        if (auto deaths = NumberIn(screen.KeptText(Row("deaths", row))))
            tally.deaths = std::max(tally.deaths, *deaths);
    }
    if (hands.Tap("GoToMenu")) left = true;
    return true;
}

bool BattlePolicy::Play::StartScreens() {
    if (screen.Shown("Help")) {
        LiftFingers();
        if (now >= nextTapAt && hands.Tap("ButtonHelpHide")) nextTapAt = now + kTapAgainSeconds;
        return true;
    }
    if (!screen.Shown("ArmorMenu")) return false;
    LiftFingers();
    // Nothing to buy, or nothing more: the offer closes by itself when its time runs out.
    const ArmourChoice choice =
        ChooseArmour(options.spend, NumberIn(screen.Text("BalanceArmorText")),
                     screen.Shown("CheckMarkBody"), screen.Shown("CheckMarkHelmet"));
    if (choice != ArmourChoice::None && now >= nextTapAt &&
        hands.Tap(choice == ArmourChoice::Body ? "ButtonArmorBody" : "ButtonArmorHelmet"))
        nextTapAt = now + kTapAgainSeconds;
    return true;
}

bool BattlePolicy::Play::DeathWait() {
    if (!screen.Shown("SkipButton")) return false;
    if (!dead) {
        dead = true;
        ++tally.deaths;
        streak.Moved();
        target = -1;
        wanted.reset();
        pendingShot.reset();
    }
    LiftFingers();
    const RespawnChoice choice =
        ChooseRespawn(options.spend, NumberIn(screen.Text("TextTotalDiamonds")),
                      NumberIn(screen.Text("TextRespawnPrice")));
    if (choice == RespawnChoice::Buy && now >= nextTapAt && hands.Tap("SkipButton"))
        nextTapAt = now + kTapAgainSeconds;
    return true;
}

void BattlePolicy::Play::Placed(const Camera& camera) {
    const Vector3 at = camera.transform().position();
    if (eye && (at - *eye).magnitude() < kPlacedMoveUnits) return;
    // A new firing position (the first, a relocation, a respawn): look around afresh.
    eye = at;
    target = -1;
    wanted.reset();
    searchRestSince.reset();
    streak.Moved();
    LiftFingers();
}

void BattlePolicy::Play::WatchIncoming() {
    // Every loss of hit points flashes the blood overlay to full; the damage arrow rises for
    // every shot aimed at us, hit or miss.
    const float blood = screen.ImageAlpha("BloodScreen");
    if (blood > bloodAlpha + 0.2f) {
        streak.Hit();
        lastFlashAt = now;
        arrowAt.reset();
    }
    bloodAlpha = blood;
    const float arrow = screen.Value("HitIndicator").value_or(0);
    if (arrow > arrowAlpha + 0.2f && now - lastFlashAt > kSameShotSeconds) arrowAt = now;
    arrowAlpha = arrow;
    if (arrowAt && now - *arrowAt > kSameShotSeconds) {
        streak.Missed();
        arrowAt.reset();
    }
}

void BattlePolicy::Play::WatchShot() {
    if (!pendingShot) return;
    const std::string counter = screen.Text("TextBulletNumber");
    if (counter != pendingShot->counter) {
        // A misfire or a jam spends the cartridge without a shot.
        if (!screen.Shown("Missfire") && !screen.Shown("Jamming")) {
            ++tally.shots;
            if (screen.Shown("ScoreText")) ++tally.hits;
        }
        pendingShot.reset();
        DrawShotNoise();
        return;
    }
    if (now - pendingShot->pressedAt > kShotAnswerSeconds) pendingShot.reset();
}

void BattlePolicy::Play::Aim(const Camera& camera, const Vector3& point, float share) {
    const Transform& view = camera.transform();
    const Vector3 angles = view.eulerAngles();
    const Vector3 to = point - view.position();
    const float yaw = Mathf::DeltaAngle(angles.y, Yaw(to));
    const float pitch = Mathf::DeltaAngle(angles.x, Pitch(to));
    aim.Turn(yaw, pitch, camera.fieldOfView * kFeltSensitivity / 90.0f, share);
}

int BattlePolicy::Play::OwnPosition(const Vector3& at) const {
    int nearest = -1;
    float best = 0;
    for (std::size_t p = 0; p < positions.size(); ++p) {
        const float dx = positions[p].x - at.x, dz = positions[p].z - at.z;
        const float d = dx * dx + dz * dz;
        if (nearest < 0 || d < best) {
            nearest = static_cast<int>(p);
            best = d;
        }
    }
    return nearest;
}

void BattlePolicy::Play::Search(const Camera& camera) {
    if (positions.size() < 2) return;
    const int own = OwnPosition(camera.transform().position());
    if (searchIndex == own || searchIndex >= static_cast<int>(positions.size()))
        searchIndex = (searchIndex + 1) % static_cast<int>(positions.size());
    if (searchIndex == own) searchIndex = (searchIndex + 1) % static_cast<int>(positions.size());
    const FiringPosition& look = positions[static_cast<std::size_t>(searchIndex)];
    const Vector3 point(look.x, look.y + kBodyMiddleHeight, look.z);
    Aim(camera, point, 0.35f);
    const Vector3 to = point - camera.transform().position();
    const Vector3 angles = camera.transform().eulerAngles();
    const float off =
        std::hypot(Mathf::DeltaAngle(angles.y, Yaw(to)), Mathf::DeltaAngle(angles.x, Pitch(to)));
    if (off > kSearchNearDegrees) return;
    if (!searchRestSince) searchRestSince = now;
    if (now - *searchRestSince < kSearchRestSeconds) return;
    searchRestSince.reset();
    searchIndex = (searchIndex + 1) % static_cast<int>(positions.size());
}

void BattlePolicy::Play::Fight(const Camera& camera) {
    const bool scope = screen.Shown("ButtonBinocularOn");
    if (scope && !scoped) scopedAt = now;
    scoped = scope;

    SeenSoldier seen;
    if (target >= 0 && !sight->StillInView(camera, target, &seen)) {
        // Through the scope he may only have swayed out of its narrow view: still shown, keep him.
        const bool shown = screen.Shown("soldiers" + std::to_string(target));
        if (!shown || !scope) {
            target = -1;
            wanted.reset();
        } else if (!positions.empty() && target < static_cast<int>(positions.size())) {
            const FiringPosition& at = positions[static_cast<std::size_t>(target)];
            seen.aimPoint = Vector3(at.x, at.y + kBodyMiddleHeight, at.z);
        }
    }
    if (target < 0) {
        dial.Lift();
        if (scope) {
            // Looking for a soldier is done through the binoculars' wide view.
            if (now >= nextSwitchAt) {
                hands.Press(Key::B);
                nextSwitchAt = now + kSwitchSeconds;
            }
            return;
        }
        const std::vector<SeenSoldier> inView = sight->InView(camera);
        if (inView.empty()) return Search(camera);
        target = inView.front().position;
        seen = inView.front();
        wanted.reset();
        DrawShotNoise();
    }

    // Aim at the body's middle; once the dials are set, at this shot's own miss of it.
    const Transform& view = camera.transform();
    Vector3 point = seen.aimPoint;
    if (wanted) point = point + view.right() * shotNoise.x + Vector3(0, shotNoise.y, 0);
    const float share = 0.2f + 0.15f * options.skill;
    Aim(camera, point, share);

    const Vector3 to = point - view.position();
    const Vector3 angles = view.eulerAngles();
    const float off =
        std::hypot(Mathf::DeltaAngle(angles.y, Yaw(to)), Mathf::DeltaAngle(angles.x, Pitch(to)));
    if (!scope) {
        if (off < kScopeAtDegrees && now >= nextSwitchAt) {
            hands.Press(Key::B);
            nextSwitchAt = now + kSwitchSeconds;
        }
        return;
    }
    if (now - scopedAt < kSwitchSeconds) return;
    if (!SetDials(camera)) return;
    TryFire(camera, point);
}

bool BattlePolicy::Play::SetDials(const Camera& camera) {
    if (!wanted) {
        // The meter reads what lies under the cross-hair: wait until that is the soldier.
        SeenSoldier seen;
        if (!sight->StillInView(camera, target, &seen)) return false;
        const Vector3 d = seen.aimPoint - camera.transform().position();
        const Vector3 angles = camera.transform().eulerAngles();
        const float off =
            std::hypot(Mathf::DeltaAngle(angles.y, Yaw(d)), Mathf::DeltaAngle(angles.x, Pitch(d)));
        if (off > kRangeAtDegrees) return false;
        const std::optional<float> meter = ReadDistanceMeter(screen.Text("DistMeter"));
        if (!meter) return false;
        const float distance = longRangeMeter ? *meter / 10.0f : *meter;
        const float crossWind =
            screen.Value("WindRight").value_or(0) - screen.Value("WindLeft").value_or(0);
        const auto table =
            ReadRangeTable(screen.KeptText("RangesDist"), screen.KeptText("RangesGrav"),
                           screen.KeptText("RangesWind1"), screen.KeptText("RangesWind2"),
                           screen.KeptText("RangesWind3"));
        DialSetting setting = table ? SettingFor(*table, distance, crossWind) : DialSetting{};
        // A less careful player now and then miscounts a line of the table.
        std::uniform_real_distribution<float> chance(0.0f, 1.0f);
        std::uniform_int_distribution<int> oneOff(0, 1);
        if (chance(draws) < (1.0f - options.skill) * 0.6f)
            setting.gravity =
                std::clamp(setting.gravity + (oneOff(draws) ? 1 : -1), 0, kGravityDialMax);
        if (chance(draws) < (1.0f - options.skill) * 0.6f)
            setting.wind = std::clamp(setting.wind + (oneOff(draws) ? 1 : -1), 0, kWindDialMax);
        wanted = setting;
        DrawShotNoise();
    }
    // Where a face has no number, the bot's own count of its clicks stands in for it.
    const std::optional<int> gravityFace = screen.DialFace("DialGravityImage");
    const std::optional<int> windFace = screen.DialFace("DialWindImage");
    if (!counted) counted = DialSetting{};
    const int gravity = gravityFace.value_or(counted->gravity);
    const int wind = windFace.value_or(counted->wind);
    if (!dial.TurnTo("DialGravityImage", /*horizontal=*/true, gravity, wanted->gravity)) {
        if (dial.down() && !gravityFace) counted->gravity += wanted->gravity > gravity ? 1 : -1;
        return false;
    }
    if (!dial.TurnTo("DialWindImage", /*horizontal=*/false, wind, wanted->wind)) {
        if (dial.down() && !windFace) counted->wind += wanted->wind > wind ? 1 : -1;
        return false;
    }
    return true;
}

void BattlePolicy::Play::TryFire(const Camera& camera, const Vector3& point) {
    if (pendingShot) {
        lastAimError.reset();
        return;
    }
    // The gun is ready: shown, not cycling or reloading (the ring), not being cleared, and the
    // last shot's number has faded, so the next one can be told from it.
    if (!screen.Shown("ButtonFire") || screen.Shown("RingProgressBar") ||
        screen.Shown("Missfire") || screen.Shown("Jamming") || screen.Shown("ScoreText") ||
        screen.Shown("MISSText"))
        return;
    const std::string counter = screen.Text("TextBulletNumber");
    if (CartridgesLeft(counter).value_or(0) <= 0) return;
    // Fired once the cross-hair lies within a steady hand's width of the aim point; the less
    // skill, the sooner the shot is let go.
    const Vector3 to = point - camera.transform().position();
    const float distance = to.magnitude();
    const Vector3 angles = camera.transform().eulerAngles();
    const Vector2 error(Mathf::DeltaAngle(angles.y, Yaw(to)),
                        Mathf::DeltaAngle(angles.x, Pitch(to)));
    const std::optional<Vector2> before = lastAimError;
    lastAimError = error;
    const float toUnits = distance / Mathf::Rad2Deg;
    const float tolerance = 0.06f + (1.0f - options.skill) * 0.4f;
    if (error.magnitude() * toUnits > tolerance) return;
    // The shot leaves in the next frame: a view still swinging (the kick, the raised sway after
    // a shot) would carry it off, so a careful hand waits for the view to steady.
    if (!before || (error - *before).magnitude() * toUnits > tolerance * options.skill * 0.5f)
        return;
    hands.Press(Key::Space);
    pendingShot = PendingShot{now, counter};
}

BattlePolicy::BattlePolicy(Engine& engine, BotHands& hands, BattleOptions options,
                           std::uint32_t seed)
    : play_(std::make_unique<Play>(engine, hands, options, seed)) {}

BattlePolicy::~BattlePolicy() = default;

void BattlePolicy::Step() {
    play_->Step();
}

bool BattlePolicy::left() const {
    return play_->left;
}

const BattleTally& BattlePolicy::tally() const {
    return play_->tally;
}

}  // namespace longshot::bot
