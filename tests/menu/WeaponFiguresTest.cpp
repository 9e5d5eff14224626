// The store's six figures of a gun, its upgrades applied line by line, and the scales of each gun
// type that the bars are placed on.
#include <gtest/gtest.h>

#include <cmath>

#include "ProgressScene.h"
#include "platform/log/Logging.h"

namespace longshot::test {
namespace {

using WeaponFigures = ProgressScene;
using Figures = GUIMenuControl::GunFigures;

constexpr int kNoPreview = 100;

// A gun whose values make each figure easy to follow: damage 100 + 50, a shot every 0.5 s,
// 10 rounds, recoil 0.3 over 3, sway speed 0.25, wear 100.
JsonWeapon TestGun() {
    JsonWeapon w;
    w.damage = 100, w.endKoffDamageDistance = 50, w.timePauseFire = 0.5f, w.bulletNumber = 10;
    w.timeFireOffset = 0.3f, w.parametrMoveFire = 3, w.speedAir = 0.25f, w.maximumWear = 100;
    w.UPDATE.LEVEL1.STOCK.timeFireOffset = 0.2f;
    w.UPDATE.LEVEL2.STOCK.timeFireOffset = 0.1f;
    w.UPDATE.LEVEL3.STOCK.timeFireOffset = 0.05f;
    w.UPDATE.LEVEL1.MAGAZINE.bulletNumber = 0;  // an entry cannot set a value to 0
    w.UPDATE.LEVEL2.MAGAZINE.bulletNumber = 15;
    w.UPDATE.LEVEL1.SCOPE.damage = 110;
    w.UPDATE.LEVEL1.SCOPE.speedAir = 0.2f;
    w.UPDATE.LEVEL1.BARREL.damage = 120;
    return w;
}

Figures Expected(float damage, float pause, float rounds, float kick, float sway) {
    return {damage + 50.0f, 1.0f / pause, rounds, kick * (1.0f / 3.0f), 1.0f / sway, 100.0f};
}

void ExpectFigures(const Figures& got, const Figures& want) {
    for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(got[k], want[k]) << "figure " << k;
}

TEST_F(WeaponFigures, TheOwnedLinesApplyTheEntryOfTheirOwnLevelInLineOrder) {
    OpenMenu();
    struct Case {
        const char* what;
        std::uint16_t mask;
        int preview;
        Figures want;
    } cases[] = {
        {"no upgrades", 0, kNoPreview, Expected(100, 0.5f, 10, 0.3f, 0.25f)},
        {"buttstock bits 0 and 2: level 2, not level 1", 0x0005, kNoPreview,
         Expected(100, 0.5f, 10, 0.1f, 0.25f)},
        {"buttstock at 3 previewed: level 4 replaces nothing", 0x0007, 0,
         Expected(100, 0.5f, 10, 0.3f, 0.25f)},
        {"barrel previewed from 0: its level 1", 0, 4, Expected(120, 0.5f, 10, 0.3f, 0.25f)},
        {"scope and barrel both set damage: the barrel wins", 0x1200, kNoPreview,
         Expected(120, 0.5f, 10, 0.3f, 0.2f)},
        {"magazine level 1 sets 0 rounds: unchanged", 0x0040, kNoPreview,
         Expected(100, 0.5f, 10, 0.3f, 0.25f)},
        {"magazine previewed to level 2", 0x0040, 2, Expected(100, 0.5f, 15, 0.3f, 0.25f)},
    };
    const JsonWeapon gun = TestGun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account.gunUpgrades[server::GunIndex(0, 0)] = c.mask;
        SendBalances();
        menu().ShowGunStore(0);  // the equipped gun 0 of type 0 is the gun on screen
        ExpectFigures(menu().GetParametersWithUpgrades(gun, c.preview), c.want);
    }
    ExpectFigures(menu().GetParametersWithoutUpgardes(gun), Expected(100, 0.5f, 10, 0.3f, 0.25f));
    // Every line at level 3: only the buttstock and magazine levels 3 are set here.
    ExpectFigures(menu().GetParametersWithAllUpgardes(gun), Expected(100, 0.5f, 10, 0.05f, 0.25f));
    // The reciprocal first, then the product, in single precision.
    EXPECT_EQ(menu().GetParametersWithoutUpgardes(gun)[3], 0.3f * (1.0f / 3.0f));
}

TEST_F(WeaponFigures, AFigureWhoseDivisorIsZeroReadsZeroAndStaysOffTheScale) {
    // Gun 3 of type 1 with no sway speed and no recoil height, in the record and its upgrades.
    nlohmann::json& broken = content["2_3.json"];
    broken["speedAir"] = 0;
    broken["parametrMoveFire"] = 0;
    for (auto& [level, lines] : broken["UPDATE"].items())
        for (auto& [line, entry] : lines.items()) entry.erase("speedAir"), entry.erase("parametrMoveFire");
    OpenMenu();
    menu().ShowGunStore(1);

    JsonWeapon record = ReadJson<JsonWeapon>(broken.dump(), "2_3.json").value();
    const Figures delivered = menu().GetParametersWithoutUpgardes(record);
    EXPECT_EQ(delivered[3], 0.0f);
    EXPECT_EQ(delivered[4], 0.0f);
    EXPECT_GT(delivered[1], 0.0f);

    // The scales span the other six guns only.
    float maxAccuracy = 0, minAccuracy = 10000;
    for (int g = 0; g < 7; ++g) {
        if (g == 3) continue;
        const std::string name = "2_" + std::to_string(g) + ".json";
        const JsonWeapon other = ReadJson<JsonWeapon>(content[name].dump(), name).value();
        maxAccuracy = std::max(maxAccuracy, menu().GetParametersWithAllUpgardes(other)[4]);
        minAccuracy = std::min(minAccuracy, menu().GetParametersWithoutUpgardes(other)[4]);
    }
    EXPECT_EQ(menu().MaximumFigures(1)[4], maxAccuracy);
    EXPECT_EQ(menu().MinimumFigures(1)[4], minAccuracy);
    EXPECT_TRUE(std::isfinite(menu().MaximumFigures(1)[3]));
}

TEST_F(WeaponFigures, AScaleWhoseEndsAreEqualShowsItsBarFull) {
    // Every long-range gun carries 30 rounds and no magazine upgrade changes that.
    for (int g = 0; g < 7; ++g) {
        nlohmann::json& gun = content["3_" + std::to_string(g) + ".json"];
        gun["bulletNumber"] = 30;
        for (auto& [level, lines] : gun["UPDATE"].items())
            for (auto& [line, entry] : lines.items()) entry.erase("bulletNumber");
    }
    OpenMenu();
    menu().ShowGunStore(2);
    EXPECT_EQ(menu().MinimumFigures(2)[2], menu().MaximumFigures(2)[2]);
    EXPECT_EQ(ValueOf(menu().sliderParametersWhite[2]), 1.0f);
    EXPECT_EQ(ValueOf(menu().sliderParametersYellow[2]), 1.0f);
}

TEST_F(WeaponFigures, TheScalesSpanTheTypeAndAreReadOnce) {
    OpenMenu();
    menu().ShowGunStore(0);
    // Fire rate: the minimum over guns as delivered, the maximum over guns fully upgraded.
    float minRate = 10000, maxRate = 0;
    for (int g = 0; g < 7; ++g) {
        const std::string name = "1_" + std::to_string(g) + ".json";
        const JsonWeapon gun = ReadJson<JsonWeapon>(content[name].dump(), name).value();
        minRate = std::min(minRate, menu().GetParametersWithoutUpgardes(gun)[1]);
        maxRate = std::max(maxRate, menu().GetParametersWithAllUpgardes(gun)[1]);
    }
    ASSERT_EQ(menu().MinimumFigures(0)[1], minRate);
    ASSERT_EQ(menu().MaximumFigures(0)[1], maxRate);
    const std::string first = "1_0.json";
    const JsonWeapon gun0 = ReadJson<JsonWeapon>(content[first].dump(), first).value();
    EXPECT_FLOAT_EQ(ValueOf(menu().sliderParametersWhite[1]),
                    (menu().GetParametersWithoutUpgardes(gun0)[1] - minRate) / (maxRate - minRate));

    // A new bundle within the same menu scene, whose first gun fires twice as fast fully
    // upgraded: the store shows its record, and its scales stay those computed first.
    nlohmann::json& faster = content["1_0.json"];
    faster["nameWeapon"] = "Faster";
    faster["UPDATE"]["LEVEL3"]["TRIGGER"]["timePauseFire"] = 0.5f / maxRate;
    StoreBundle(kVersion + 1);
    ASSERT_FALSE(HasFatalFailure());
    AuthenticateWithBundle(kVersion + 1);
    ASSERT_FALSE(HasFatalFailure());
    menu().ShowGunStore(0);
    ASSERT_EQ(TextOf(menu().NameGun), "Faster");
    EXPECT_EQ(menu().MaximumFigures(0)[1], maxRate);
    EXPECT_EQ(menu().MinimumFigures(0)[1], minRate);

    // With the bundle gone, a second computation would log a missing file; it reads none.
    AssetBundle::UnloadAllAssetBundles(true);
    Logging::Memory().Clear();
    menu().GetMinMaxParameters();
    EXPECT_FALSE(Logging::Memory().Contains(Logging::Level::Error, "Bundle"));
}

}  // namespace
}  // namespace longshot::test
