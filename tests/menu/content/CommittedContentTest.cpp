// The committed content: every file reads, and the numbers make the game the screens and the
// battle expect (shapes, rising prices and levels, upgrades that change the store's figures,
// ballistics a player can dial in, firing positions that suit each range).
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "menu/content/BundleCheck.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/GameConstants.h"
#include "menu/content/JsonCamo.h"
#include "menu/content/JsonSkills.h"
#include "menu/content/JsonWeapon.h"
#include "menu/content/LevelLayout.h"
#include "menu/content/LevelsBonusKofJSON.h"
#include "menu/content/USDCrystalJSON.h"
#include "menu/content/XPForLevels.h"

namespace longshot {
namespace {

// Reads the content files through the game's own readers and checks mostly how their numbers
// relate, not their exact values. Read and Layout turn a failed read into a test failure and a
// default record, so the calling test goes on. Figures, Drop, ClicksFor and PairDistances compute
// from those records what a player would see or dial, and the tests compare the results between
// neighbouring guns, upgrade levels and ranges. The farthest pair of firing positions feeds the
// ballistics test, so moving a position in a layout can make a gun fail.
const std::filesystem::path kContent = LONGSHOT_CONTENT_DIR;
// Has to stay below kContent: objects of one file are initialised in the order of their
// definitions, and this one is built from the other.
const std::filesystem::path kBundleDir = kContent / "weaponsettings";

template <class Record>
Record Read(const std::string& name) {
    auto read = ReadJsonFile<Record>(kBundleDir / name);
    EXPECT_TRUE(read.ok()) << read.error();
    return read.ok() ? std::move(read).value() : Record{};
}

JsonWeapon Gun(int type, int gun) { return Read<JsonWeapon>(WeaponFileName(type, gun)); }

// Any level other than 1 or 2 gives LEVEL3, and line has to be 0 to 4 because it indexes the array
// unchecked. The order stock, trigger, magazine, scope, barrel is the one figureOfLine relies on
// further down. The reference points into w, so w has to outlive it.
const UpdateType& Entry(const JsonWeapon& w, int level, int line) {
    const UpdateLevel& l = level == 1 ? w.UPDATE.LEVEL1 : level == 2 ? w.UPDATE.LEVEL2 : w.UPDATE.LEVEL3;
    const UpdateType* lines[] = {&l.STOCK, &l.TRIGGER, &l.MAGAZINE, &l.SCOPE, &l.BARREL};
    return *lines[line];
}

// The store's six figures with one line at one level (0: none), as the gun store computes them.
std::array<float, 6> Figures(const JsonWeapon& w, int line = 0, int level = 0) {
    float pause = w.timePauseFire, bullets = float(w.bulletNumber), kickTime = w.timeFireOffset,
          kick = w.parametrMoveFire, sway = w.speedAir, end = w.endKoffDamageDistance, damage = w.damage;
    if (level > 0) {
        const UpdateType& u = Entry(w, level, line);
        // An upgrade value replaces the gun's own and is not added to it: damage 50 with an
        // upgrade of 60 gives 60, not 110. A 0 means that the upgrade leaves the value alone, so
        // no upgrade can set a value to 0.
        auto apply = [](float& value, float by) { if (by != 0) value = by; };
        apply(pause, u.timePauseFire);
        apply(bullets, float(u.bulletNumber));
        apply(kickTime, u.timeFireOffset);
        apply(kick, u.parametrMoveFire);
        apply(sway, u.speedAir);
        apply(end, u.endKoffDamageDistance);
        apply(damage, u.damage);
    }
    // Pause, kick and sway are better when small, so they enter as reciprocals and a greater
    // figure is the better one in each place: a pause of 0.5 gives 2. The last figure, wear, is
    // not touched by any upgrade.
    return {damage + end, 1 / pause, bullets, kickTime * (1 / kick), 1 / sway, float(w.maximumWear)};
}

float Drop(const JsonWeapon& w, float d) {
    // Beyond maxDistance the drop stays at its maximum. For distances from 0 up, this return also
    // keeps a maxDistance of 0 from being used as a divisor.
    if (d >= w.maxDistance) return w.maxOffsetInTop;
    // The drop grows as a power of the share of maxDistance covered. With bulletParametr 1 the
    // exponent is 2, so half the distance gives a quarter of maxOffsetInTop.
    return w.maxOffsetInTop * std::pow(d / w.maxDistance, 2 * w.bulletParametr);
}

float ClicksFor(float offset, float distance, float tick) {
    // The angle whose tangent is offset / distance, in degrees, divided by the degrees of one
    // click. An offset of 1 at distance 100 is about 0.573 degrees, or 5.7 clicks at a tick of
    // 0.1. The result is not rounded to whole clicks.
    return float(std::atan2(offset, distance) * 180.0 / 3.14159265358979) / tick;
}

LevelLayout Layout(int type) {
    // Layouts lie in "levels", next to the bundle's folder and not in it, so the check of the
    // bundle's file names does not cover them.
    auto read = ReadLevelLayoutFile(kContent / "levels" / LevelLayoutFileName(type));
    EXPECT_TRUE(read.ok()) << read.error();
    return read.ok() ? std::move(read).value() : LevelLayout{};
}

std::pair<float, float> PairDistances(const LevelLayout& layout) {
    // Each pair is visited once, and the result is the least distance first, the greatest second.
    // With fewer than two positions, as after a failed read, these starting values come back
    // unchanged: 1e9 and 0.
    float least = 1e9f, most = 0;
    for (std::size_t i = 0; i < layout.positions.size(); ++i)
        for (std::size_t j = i + 1; j < layout.positions.size(); ++j) {
            const auto& a = layout.positions[i];
            const auto& b = layout.positions[j];
            const float d = std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
            least = std::min(least, d);
            most = std::max(most, d);
        }
    return {least, most};
}

TEST(CommittedContent, EveryBundleFileReadsAndNothingElseIsThere) {
    std::map<std::string, std::string, std::less<>> files;
    for (const auto& entry : std::filesystem::directory_iterator(kBundleDir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.emplace(entry.path().filename().string(), text.str());
    }
    EXPECT_EQ(CheckBundle(files), "");
    std::set<std::string> names;
    for (const auto& [name, text] : files) names.insert(name);
    const auto expected = BundleFileNames();
    // Comparing whole sets finds a stray file as well as a missing one.
    EXPECT_EQ(names, std::set<std::string>(expected.begin(), expected.end()));
    // The total of 33 is written out here because the names come from BundleFileNames itself: a
    // name dropped there together with its file would still pass the comparison of the sets.
    EXPECT_EQ(expected.size(), 21u + 8u + 4u);
}

TEST(CommittedContent, GunsRisePricedAndUnlockedWithTheirNumber) {
    int linesNotOffered = 0;
    for (int t = 0; t < kGunTypes; ++t) {
        for (int g = 0; g < kGunsPerType; ++g) {
            SCOPED_TRACE(WeaponFileName(t, g));
            const JsonWeapon w = Gun(t, g);
            EXPECT_FALSE(w.nameWeapon.empty());
            EXPECT_FALSE(w.pathSprite.empty() || w.pathGrid.empty() || w.pathPDA.empty() || w.audioFire.empty());
            EXPECT_FALSE(w.tableDist.empty() || w.tableGrav.empty() || w.tableWind3.empty() || w.tablePDA.empty());
            EXPECT_GE(w.unlockLevel, 1);
            EXPECT_LE(w.maximumWear, 255) << "wear travels in one byte";
            EXPECT_LT(w.damage + w.damageRndRange, 256) << "the damage byte";
            // The first gun of a type has no predecessor. After it, price and damage have to rise
            // strictly, while two neighbours may unlock at the same level.
            if (g > 0) {
                const JsonWeapon previous = Gun(t, g - 1);
                EXPECT_GT(w.price, previous.price);
                EXPECT_GE(w.unlockLevel, previous.unlockLevel);
                EXPECT_GT(w.damage, previous.damage);
            }
            for (int line = 0; line < kUpgradeLines; ++line) {
                SCOPED_TRACE("line " + std::to_string(line));
                // The flag at level 1 alone decides whether the line counts as offered; a line
                // that is not offered is excused from the price and figure checks.
                if (Entry(w, 1, line).flNone) {
                    ++linesNotOffered;
                    continue;
                }
                EXPECT_GT(Entry(w, 1, line).priceUpdate, 0);
                // Only levels 1 and 2 are compared with each other, since level 3 is priced in
                // another currency and its number may well be smaller.
                EXPECT_GT(Entry(w, 2, line).priceUpdate, Entry(w, 1, line).priceUpdate) << "dollars rise";
                EXPECT_GT(Entry(w, 3, line).priceUpdate, 0) << "crystals";
                // Every level of every offered line improves the figure the line stands for.
                const auto base = Figures(w);
                std::array<float, 6> previous = base;
                const int figureOfLine[] = {3, 1, 2, 4, 0};
                const int k = figureOfLine[line];
                for (int level = 1; level <= 3; ++level) {
                    // Each level is computed from the bare gun, not from the level before, so its
                    // entry has to hold the full value. If level 1 raises 5 bullets to 7 and level
                    // 2 leaves the number at 0, level 2 falls back to 5 and fails against 7.
                    const auto upgraded = Figures(w, line, level);
                    EXPECT_GT(upgraded[k], previous[k]) << "level " << level;
                    previous = upgraded;
                }
            }
        }
    }
    EXPECT_GE(linesNotOffered, 3) << "some guns lack a line";
}

TEST(CommittedContent, BallisticsSuitEachRangeAndTheDialsCoverThem) {
    for (int t = 0; t < kGunTypes; ++t) {
        const float farthest = PairDistances(Layout(t)).second;
        for (int g = 0; g < kGunsPerType; ++g) {
            SCOPED_TRACE(WeaponFileName(t, g));
            const JsonWeapon w = Gun(t, g);
            // The gravity dial has 20 clicks, the wind dial 18 either way; a wind straight across
            // gives the most drift.
            EXPECT_LE(ClicksFor(Drop(w, farthest), farthest, w.dialAngleTick), 20.f);
            // The drift is the drop divided by windKoff: a drop of 3 with windKoff 2 drifts 1.5.
            // Changing either number in a gun file therefore moves the wind dial's limit too.
            EXPECT_LE(ClicksFor(Drop(w, farthest) / w.windKoff, farthest, w.dialAngleTick), 18.f);
            // Full damage for the distances the range is fought at.
            EXPECT_GE(w.endKoffDamageDistance, t == 0 ? 120.f : t == 1 ? 300.f : 560.f);
            if (t == 0) {
                EXPECT_LT(Drop(w, 120), 0.25f) << "close range: aim and shoot at a head";
            }
            // These lower bounds work against the upper ones above: a gun flattened until its
            // clicks fit the dials easily would fail here.
            if (t == 2) {
                EXPECT_GT(Drop(w, 500), 2.f) << "long range: real drop";
                EXPECT_GT(Drop(w, 500) / w.windKoff, 1.f) << "long range: real wind drift";
                EXPECT_GE(ClicksFor(Drop(w, 500), 500, w.dialAngleTick), 5.f);
            }
        }
    }
}

TEST(CommittedContent, CamouflagesSkillsLeaguesOffersAndLevels) {
    for (int c = 0; c < kCamouflages; ++c) {
        SCOPED_TRACE(CamoFileName(c));
        const JsonCamo camo = Read<JsonCamo>(CamoFileName(c));
        EXPECT_FALSE(camo.name.empty() || camo.nameRU.empty() || camo.descriptionEN.empty() ||
                     camo.descriptionRU.empty());
        if (c == 0) {
            EXPECT_EQ(camo.price + camo.priceCrystal, 0) << "the default one is free";
        } else {
            // A price in one of the two currencies is enough.
            EXPECT_TRUE(camo.price > 0 || camo.priceCrystal > 0);
        }
    }
    // The two the battle treats specially say what it does.
    EXPECT_NE(Read<JsonCamo>(CamoFileName(4)).descriptionEN.find("reload"), std::string::npos);
    EXPECT_NE(Read<JsonCamo>(CamoFileName(5)).descriptionEN.find("misfire"), std::string::npos);

    const auto skills = Read<JsonSkills>(std::string(kSkillsFile)).SkillParameters;
    ASSERT_EQ(skills.size(), 15u);
    // The price a row shows is what the game charges for its tier.
    for (std::size_t i = 0; i < skills.size(); ++i) {
        EXPECT_FALSE(skills[i].name.empty() || skills[i].nameRU.empty() || skills[i].description.empty() ||
                     skills[i].descriptionRU.empty());
        // The rows run through all tiers of one skill before the next skill starts, so the
        // remainder is the tier, and row kSkillTiers is a first tier again. Reordering the rows
        // breaks this match.
        EXPECT_EQ(skills[i].priceInfo, kSkillTierCost[i % kSkillTiers]);
    }

    const auto leagues = Read<LevelsBonusKofJSON>(std::string(kLevelKofBonusFile)).LevelType;
    ASSERT_EQ(leagues.size(), 9u);
    EXPECT_EQ(leagues[0].unlockLevel, 1) << "a new player can fight";
    for (std::size_t row = 1; row < leagues.size(); ++row)
        EXPECT_GT(leagues[row].unlockLevel, leagues[row - 1].unlockLevel) << "row " << row;

    const auto offers = Read<USDCrystalJSON>(std::string(kPriceCrystalUsdFile)).PriceCrystalUSD;
    ASSERT_EQ(offers.size(), 6u);
    for (std::size_t i = 0; i < offers.size(); ++i) {
        EXPECT_GT(offers[i].USD, 0);
        EXPECT_GT(offers[i].Number, 0);
        if (i > 0) {
            // Only the amount has to grow from offer to offer; the dollar prices are not compared
            // with each other.
            EXPECT_GT(offers[i].Number, offers[i - 1].Number);
        }
    }

    const auto levels = Read<XPForLevels>(std::string(kLevelXpFile)).LevelXP;
    ASSERT_GE(levels.size(), 50u);
    // The limit is 16,777,215, the largest number three bytes can hold.
    EXPECT_LE(levels.back().XP, 0xFFFFFF) << "experience travels in three bytes";
    // Level 1 needs no row, so n rows lead up to level n + 1: 50 rows reach level 51.
    EXPECT_LE(leagues.back().unlockLevel, int(levels.size()) + 1) << "the last league can be reached";
    // Looking at the last gun of each type is enough, because an earlier test checks that unlock
    // levels do not fall as the gun number rises.
    for (int t = 0; t < kGunTypes; ++t) EXPECT_LE(Gun(t, 6).unlockLevel, int(levels.size()) + 1);
}

TEST(CommittedContent, FiringPositionsSuitEachRange) {
    // Both arrays are indexed by gun type, from the shortest range to the longest.
    const float mostApart[] = {120, 300, 600};
    const float leastApart[] = {15, 40, 100};
    for (int t = 0; t < kGunTypes; ++t) {
        SCOPED_TRACE(LevelLayoutFileName(t));
        const LevelLayout layout = Layout(t);
        EXPECT_EQ(layout.level, LevelSceneName(t));
        EXPECT_GT(layout.eyeHeight, 0);
        ASSERT_GE(layout.positions.size(), 8u);
        for (const FiringPosition& p : layout.positions) {
            // The limit of 300 stays inside the range a layout file can be read with at all, where
            // 327.67 still passes.
            EXPECT_LE(std::fabs(p.x), 300.f);
            EXPECT_LE(std::fabs(p.y), 300.f);
            EXPECT_LE(std::fabs(p.z), 300.f);
            // A full turn has to be written as 0, since 360 itself is refused.
            EXPECT_TRUE(p.yaw >= 0 && p.yaw < 360);
            // Each faces the middle of the field, where the others are.
            const float towardsMiddle = float(std::atan2(-p.x, -p.z) * 180 / 3.14159265358979);
            // The heading from atan2 lies between -180 and 180 but yaw between 0 and 360, so equal
            // directions can differ by a full turn. At x 100, z 0 the heading is -90 and the yaw
            // 270; remainder folds the difference of 360 to 0. A plain subtraction would fail
            // there.
            EXPECT_LT(std::fabs(std::remainder(p.yaw - towardsMiddle, 360.f)), 1.f);
        }
        const auto [least, most] = PairDistances(layout);
        EXPECT_LE(most, mostApart[t]);
        EXPECT_GE(least, leastApart[t]);
        if (t > 0) {
            // At least one pair has to stand farther apart than the shorter range allows: for type
            // 1 the greatest distance lies above 120 and at most at 300.
            EXPECT_GT(most, mostApart[t - 1]) << "farther than the shorter range";
        }
    }
}

}  // namespace
}  // namespace longshot
