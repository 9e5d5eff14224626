// The carried weapon: the record's settings with the bought upgrades, the camouflage and skill
// bonuses, both curves, and the build on a battle scene from the equipped gun's bytes.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "battle/BattleScene.h"
#include "menu/content/BundleContent.h"

namespace longshot::test {
namespace {

class WeaponSettingsTest : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        OpenBundle();
        weapon = GameObject::Create("GameSettings")->AddComponent<WeaponSettings>();
    }

    // A gun record exactly as the bundle carries it.
    static JsonWeapon Record(int type, int gun) {
        const std::shared_ptr<const ContentSnapshot> content = OpenBundleContent();
        const JsonWeapon* record = content ? content->Weapon(type, gun) : nullptr;
        EXPECT_TRUE(record);
        return record ? *record : JsonWeapon{};
    }

    WeaponSettings* weapon = nullptr;
};

// Starts before every component of the game.
class FirstToStart : public Component {
public:
    std::function<void()> onStart;

protected:
    void Start() override { onStart(); }
};

using Field = float WeaponSettings::*;
using Expected = std::function<float(const JsonWeapon&)>;

struct UpgradeCase {
    const char* what;
    std::uint16_t mask;
    Field field;
    Expected expected;
};

// Gun 1 of the close range ("1_1.json") sets something on every line at every level.
TEST_F(WeaponSettingsTest, UpgradesReplaceByTheLineLevelOfTheMask) {
    const UpgradeCase cases[] = {
        {"mask 0: the base value", 0x0000, &WeaponSettings::parametrMoveFire,
         [](const JsonWeapon& r) { return r.parametrMoveFire; }},
        {"mask 0: the base damage", 0x0000, &WeaponSettings::damage,
         [](const JsonWeapon& r) { return r.damage; }},
        {"bits 0 and 2: stock level 2, not level 1", 0x0005, &WeaponSettings::parametrMoveFire,
         [](const JsonWeapon& r) { return r.UPDATE.LEVEL2.STOCK.parametrMoveFire; }},
        {"bits 1 and 2 count as level 2 as well", 0x0006, &WeaponSettings::offsetAirMaxX,
         [](const JsonWeapon& r) { return r.UPDATE.LEVEL2.STOCK.offsetAirMaxX; }},
        {"a zero field of the upgrade keeps the base", 0x0005, &WeaponSettings::timePauseFire,
         [](const JsonWeapon& r) { return r.timePauseFire; }},
        {"0x0007: stock level 3", 0x0007, &WeaponSettings::parametrMoveFire,
         [](const JsonWeapon& r) { return r.UPDATE.LEVEL3.STOCK.parametrMoveFire; }},
        {"0x4000: barrel level 1", 0x4000, &WeaponSettings::damage,
         [](const JsonWeapon& r) { return r.UPDATE.LEVEL1.BARREL.damage; }},
        {"bit 6: magazine level 1", 0x0040, &WeaponSettings::timeReload,
         [](const JsonWeapon& r) { return r.UPDATE.LEVEL1.MAGAZINE.timeReload; }},
        {"bit 15 belongs to no line", 0x8000, &WeaponSettings::damage,
         [](const JsonWeapon& r) { return r.damage; }},
    };
    const JsonWeapon record = Record(0, 1);
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.what);
        weapon->ApplyRecord(record, c.mask);
        EXPECT_FLOAT_EQ(weapon->*c.field, c.expected(record));
    }

    // Integer fields: the magazine's capacity, and maxDistance converted from an integer.
    weapon->ApplyRecord(record, 0x01c0);
    EXPECT_EQ(weapon->bulletNumber, record.UPDATE.LEVEL3.MAGAZINE.bulletNumber);
    JsonWeapon longer = record;
    longer.UPDATE.LEVEL1.SCOPE.maxDistance = 250;
    weapon->ApplyRecord(longer, 0x0200);
    EXPECT_EQ(weapon->maxDistance, 250.0f);
    weapon->ApplyRecord(longer, 0x0000);
    EXPECT_EQ(weapon->maxDistance, record.maxDistance);
}

TEST_F(WeaponSettingsTest, TheLaterLineWinsWhereTwoSetTheSameField) {
    JsonWeapon record = Record(0, 1);
    record.UPDATE.LEVEL1.BARREL.timePauseFire = 0.5f;  // the trigger sets it too
    weapon->ApplyRecord(record, 0x1008);               // trigger and barrel at level 1
    EXPECT_FLOAT_EQ(weapon->timePauseFire, 0.5f);
    weapon->ApplyRecord(record, 0x0008);
    EXPECT_FLOAT_EQ(weapon->timePauseFire, record.UPDATE.LEVEL1.TRIGGER.timePauseFire);
}

struct BonusCase {
    int camo, tactics, mechanics;
    float reload, afterDislocation, missfire, jamming;
};

TEST_F(WeaponSettingsTest, CamouflageAndSkillBonuses) {
    const BonusCase cases[] = {
        // camouflage 4 halves a 3-second reload; no other camouflage or skill touches it
        {4, 0, 0, 1.5f, 15, 5, 6},
        {3, 0, 0, 3.0f, 15, 5, 6},
        {4, 18, 18, 1.5f, 7, 2, 4},
        // tactics by level: 1-2 points level 1, 3-5 level 2, 6-10 level 3, 11-17 level 4, 18 on 5
        {0, 1, 0, 3.0f, 12, 5, 6},
        {0, 2, 0, 3.0f, 12, 5, 6},
        {0, 3, 0, 3.0f, 12, 5, 6},
        {0, 5, 0, 3.0f, 12, 5, 6},
        {0, 6, 0, 3.0f, 10, 5, 6},
        {0, 17, 0, 3.0f, 10, 5, 6},
        {0, 18, 0, 3.0f, 7, 5, 6},
        {0, 255, 0, 3.0f, 7, 5, 6},
        // mechanics by points
        {0, 0, 1, 3.0f, 15, 4, 6},
        {0, 0, 5, 3.0f, 15, 4, 6},
        {0, 0, 6, 3.0f, 15, 3, 5},
        {0, 0, 17, 3.0f, 15, 3, 5},
        {0, 0, 18, 3.0f, 15, 2, 4},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "camo " << c.camo << ", tactics " << c.tactics
                                          << ", mechanics " << c.mechanics);
        WeaponSettings& fresh = *GameObject::Create("GameSettings")->AddComponent<WeaponSettings>();
        fresh.timeReload = 3.0f;
        fresh.ApplyBonuses(Balances().Camo(c.camo).Skills(c.tactics, c.mechanics).Record());
        EXPECT_FLOAT_EQ(fresh.timeReload, c.reload);
        EXPECT_EQ(fresh.timeAfterDislocation, c.afterDislocation);
        EXPECT_EQ(fresh.timeMissfire, c.missfire);
        EXPECT_EQ(fresh.timeJamming, c.jamming);
    }
}

struct CurveCase {
    const char* what;
    float at;
    float expected;
    bool negativeZero = false;
};

// The long-range gun 2 ("3_2.json"): maxDistance 1000, maxOffsetInTop 14.333.
TEST_F(WeaponSettingsTest, DropCurve) {
    weapon->ApplyRecord(Record(2, 2), 0);
    ASSERT_EQ(weapon->maxDistance, 1000.0f);
    const float top = weapon->maxOffsetInTop;
    const float justBelow = std::nextafter(1000.0f, 0.0f);
    const CurveCase cases[] = {
        {"at maxDistance: the whole drop", 1000.0f, -top},
        {"beyond it: constant", 5000.0f, -top},
        {"just before it: the curve meets the constant", justBelow, -top},
        {"at the muzzle: a negative zero", 0.0f, -0.0f, true},
        {"at negative zero as well", -0.0f, -0.0f, true},
        {"half way: (1/2)^(2p) of the drop", 500.0f,
         -top * std::pow(0.5f, 2 * weapon->bulletParametr)},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.what);
        const float drop = weapon->GetOffsetPerDistance(c.at);
        EXPECT_NEAR(drop, c.expected, 1e-4f);
        if (c.negativeZero) {
            EXPECT_TRUE(drop == 0.0f && std::signbit(drop));
        }
    }

    // With an exponent of 1 the drop grows with the square of the distance, either way of 0.
    weapon->bulletParametr = 1.0f;
    EXPECT_FLOAT_EQ(weapon->GetOffsetPerDistance(500.0f), -top / 4);
    EXPECT_FLOAT_EQ(weapon->GetOffsetPerDistance(-500.0f), -top / 4);
}

TEST_F(WeaponSettingsTest, RecoilCurve) {
    weapon->ApplyRecord(Record(2, 2), 0);
    const float kick = weapon->parametrMoveFire;
    const float span = weapon->timeFireOffset;
    ASSERT_EQ(weapon->koffOffsetTop, 1.0f);
    const CurveCase cases[] = {
        {"at the shot: nothing yet", 0.0f, 0.0f},
        {"at negative zero as well", -0.0f, 0.0f},
        {"at the end of the kick: its height", span, kick},
        {"half way, exponent 1: three quarters", span / 2, kick * 0.75f},
        {"not clamped: back to 0 at twice the span", 2 * span, 0.0f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(weapon->GetOffsetPerTime(c.at), c.expected, 1e-5f);
    }
    EXPECT_EQ(weapon->GetOffsetPerTime(span), kick);  // exactly: nothing is left of the rest
}

// On a battle scene: mid range of the silver league (game type 4) with gun 2 equipped, its
// stock at level 2, camouflage 4.
TEST_F(WeaponSettingsTest, BuiltFromTheEquippedGunWhenTheSceneIsCreated) {
    const JsonWeapon record = Record(1, 2);
    WritePicture("GUI/GUNS/" + record.pathSprite);
    WritePicture("GUI/SniperGrid/" + record.pathGrid);
    WritePicture("GUI/PDAGrid/" + record.pathPDA);
    StartNetwork(
        4, Balances().EquippedGun(1, 3).Upgrades(1, 2, 0x0005).Upgrades(1, 1, 0x01ff).Camo(4));
    // Whatever starts first already finds the weapon built.
    engine.SetExecutionOrder<FirstToStart>(-100000);
    std::string seenAtFirstStart = "(not started)";
    alsoBuild = [&] {
        GameObject::Create("Probe")->AddComponent<FirstToStart>()->onStart = [&] {
            seenAtFirstStart = Weapon().nameWeapon;
        };
    };
    LoadLevel();
    EXPECT_EQ(seenAtFirstStart, record.nameWeapon);

    WeaponSettings& w = Weapon();
    EXPECT_EQ(w.nameWeapon, record.nameWeapon);
    EXPECT_FLOAT_EQ(w.parametrMoveFire, record.UPDATE.LEVEL2.STOCK.parametrMoveFire);
    EXPECT_EQ(w.bulletNumber, record.bulletNumber);  // gun 1's upgrades are not ours
    EXPECT_FLOAT_EQ(w.timeReload, record.timeReload * 0.5f);
    EXPECT_EQ(w.maximumWear, record.maximumWear);

    EXPECT_EQ(SpriteOf("GunIcon"), "GUI/GUNS/" + record.pathSprite);
    EXPECT_EQ(SpriteOf("Grid"), "GUI/SniperGrid/" + record.pathGrid);
    EXPECT_EQ(SpriteOf("GridPDA"), "GUI/PDAGrid/" + record.pathPDA);
    EXPECT_EQ(TextOf("Gun Name"), record.nameWeapon);
    EXPECT_EQ(TextOf("GunNamePDA"), "Bullet Drop: " + record.nameWeapon);
    EXPECT_EQ(TextOf("RangesGrav").substr(0, 7), "Grav\n1\n");
    EXPECT_EQ(TextOf("RangesGrav").find('\\'), std::string::npos);
    EXPECT_EQ(TextOf("PDARanges").find("\\n"), std::string::npos);
    EXPECT_EQ(GameObject::Find("Optic"), nullptr);  // hidden
}

// The equipped-gun byte counts from 1: 0 (no balances yet) or anything above 7 names no gun, so
// no file like "2_-1.json" or "2_7.json" is asked for and no other gun's bytes are read.
class EquippedGunOutsideTheType : public WeaponSettingsTest,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(EquippedGunOutsideTheType, BuildsNoWeapon) {
    StartNetwork(1, Balances().EquippedGun(1, GetParam()).Camo(4).Skills(18, 18));
    LoadLevel();
    WeaponSettings& w = Weapon();
    EXPECT_EQ(w.nameWeapon, "");
    EXPECT_EQ(w.timeReload, 0.0f);
    EXPECT_EQ(w.timeAfterDislocation, 15.0f);  // no bonus either, as without a bundle
    EXPECT_EQ(w.timeMissfire, 5.0f);
    EXPECT_NE(GameObject::Find("Optic"), nullptr);
    EXPECT_EQ(TextOf("Gun Name"), "as built");
    for (const auto& line : Logging::Memory().Lines())
        EXPECT_EQ(line.text.find(".json"), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Bytes, EquippedGunOutsideTheType, ::testing::Values(0, 8, 255));

TEST_F(WeaponSettingsTest, WithoutTheBundleEverySettingKeepsItsStart) {
    AssetBundle::UnloadAllAssetBundles(true);
    StartNetwork(2, Balances().EquippedGun(2, 1).Camo(4).Skills(6, 6));
    LoadLevel();
    WeaponSettings& w = Weapon();
    EXPECT_EQ(w.nameWeapon, "");
    EXPECT_EQ(w.maxDistance, 0.0f);
    EXPECT_EQ(w.timeAfterDislocation, 15.0f);
    EXPECT_EQ(w.timeMissfire, 5.0f);
    EXPECT_EQ(w.timeJamming, 6.0f);
    EXPECT_NE(GameObject::Find("Optic"), nullptr);
}

}  // namespace
}  // namespace longshot::test
