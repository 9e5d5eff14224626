// The balances record read field by field: one crafted record in which every field has a value of
// its own, and a table of what each accessor must read from it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "network/BalancesRecord.h"

namespace longshot {
namespace {

// Every field distinct, multi-byte ones with a different value in each byte so that a byte read
// from the wrong end shows.
BalancesBytes CraftedRecord() {
    // Starts as all zeros. The steps below then fill bytes 0 to 127 without a gap, so each offset
    // is the one before plus the width of that field.
    BalancesBytes b{};
    // Writes the values one after another from the offset given. The offset is taken by value, so
    // nothing carries over to the next call, and each call has to state its own start.
    auto put = [&](std::size_t at, std::initializer_list<int> bytes) {
        for (int v : bytes) b[at++] = static_cast<std::uint8_t>(v);
    };
    // The high byte comes first: 01 02 03 has to read as 0x010203, while the wrong order would
    // give 0x030201.
    put(0, {0x01, 0x02, 0x03});  // usd 0x010203
    put(3, {0x04, 0x05, 0x06});  // crystals
    put(6, {0x07, 0x08, 0x09});  // xp
    put(9, {17});                // level
    put(10, {1, 2, 3});          // equippedGun per type
    put(13, {4});                // equippedCamo
    // Camouflage 9 lies in byte 23 and holds 27, the value its row in the table expects.
    for (int c = 0; c < 10; ++c) b[14 + c] = static_cast<std::uint8_t>(c * 3);    // camo 0 reads 0
    // One byte per gun type, with bit g for gun g: 0b0000101 means guns 0 and 2 of type 0, and
    // 0b1000000 means only gun 6 of type 1.
    put(24, {0b0000101, 0b1000000, 0b1111111});                                   // gunsOwned
    // The guns lie type after type, seven to a type, so the index is type * 7 + gun: gun 3 of type
    // 1 is index 10 and reads 110, gun 6 of type 2 is index 20 and reads 120.
    for (int i = 0; i < 21; ++i) b[27 + i] = static_cast<std::uint8_t>(100 + i);  // gunWear
    for (int i = 0; i < 21; ++i) {                                                // gunUpgrades
        // Two bytes per gun, high byte first, in the same order as the wear. Gun 2 of type 1 is
        // index 9, so its bytes 0x09 and 0xA9 read as 0x09A9.
        b[48 + 2 * i] = static_cast<std::uint8_t>(i);
        b[49 + 2 * i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    put(90, {77});                       // stamina
    put(91, {0x0E, 0x10});               // timeToAddStamina 3600
    put(93, {11, 12, 13});               // tactics, mechanics, stealth
    // A filler that is not zero, so a field that reads too far picks up 0xEE and fails, where a 0
    // could go unnoticed.
    put(96, {0xEE, 0xEE, 0xEE});         // not read
    put(99, {0x12, 0x34});               // battleXP
    put(101, {0x56, 0x78});              // battleMoney
    // The awards value 0b101 has bits 0 and 2 set, so FirstBlood and Magnate are expected to be
    // true and Leader false.
    put(103, {9, 30, 4, 87, 0b101, 3});  // kills, shots, head shots, accuracy, awards, typeReward
    for (int i = 109; i < 128; ++i) b[i] = 0xEE;  // not read
    return b;
}

struct FieldCase {
    // Becomes part of the test's name, so it has to be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    // Returning long lets numbers and flags share one table; a flag reads as 0 or 1.
    std::function<long(const BalancesRecord&)> read;
    long expected;
};

// Adds nothing of its own; it only ties the row type to the parameterised test.
class BalancesFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(BalancesFields, ReadsItsBytes) {
    const BalancesBytes bytes = CraftedRecord();
    const BalancesRecord record = BalancesRecord::Read(bytes);
    EXPECT_EQ(GetParam().read(record), GetParam().expected) << GetParam().name;
}

using R = const BalancesRecord&;
// Each row runs as a test of its own, named by the lambda at the end. For UpgradeLevel(2, 6, 1)
// the gun's value is 0x14B4: of bits 3 to 5, bits 4 and 5 are set, which gives 2. The out-of-range
// rows add two reads, and both have to be 0 for the row to pass.
INSTANTIATE_TEST_SUITE_P(
    EveryField, BalancesFields,
    ::testing::Values(
        FieldCase{"usd", [](R r) { return r.usd; }, 0x010203},
        FieldCase{"crystals", [](R r) { return r.crystals; }, 0x040506},
        FieldCase{"xp", [](R r) { return r.xp; }, 0x070809},
        FieldCase{"level", [](R r) { return r.level; }, 17},
        FieldCase{"equippedGun0", [](R r) { return r.EquippedGun(0); }, 1},
        FieldCase{"equippedGun2", [](R r) { return r.equippedGun[2]; }, 3},
        FieldCase{"equippedCamo", [](R r) { return r.equippedCamo; }, 4},
        FieldCase{"camoOwned9", [](R r) { return r.CamoBattlesLeft(9); }, 27},
        FieldCase{"camo0AlwaysAvailable", [](R r) { return r.CamoAvailable(0); }, 1},
        FieldCase{"camo1Rented", [](R r) { return r.CamoAvailable(1); }, 1},
        FieldCase{"gunsOwned0", [](R r) { return r.gunsOwned[0]; }, 0b0000101},
        FieldCase{"gun0_2Owned", [](R r) { return r.GunOwned(0, 2); }, 1},
        FieldCase{"gun0_1NotOwned", [](R r) { return r.GunOwned(0, 1); }, 0},
        FieldCase{"gun1_6Owned", [](R r) { return r.GunOwned(1, 6); }, 1},
        FieldCase{"gunWear0_0", [](R r) { return r.GunWear(0, 0); }, 100},
        FieldCase{"gunWear2_6", [](R r) { return r.GunWear(2, 6); }, 120},
        FieldCase{"gunWear1_3", [](R r) { return r.gunWear[1][3]; }, 110},
        FieldCase{"gunUpgrades0_0", [](R r) { return r.GunUpgrades(0, 0); }, 0x00A0},
        FieldCase{"gunUpgrades1_2", [](R r) { return r.GunUpgrades(1, 2); }, 0x09A9},
        FieldCase{"gunUpgrades2_6", [](R r) { return r.GunUpgrades(2, 6); }, 0x14B4},
        FieldCase{"upgradeLine1OfGun2_6", [](R r) { return r.UpgradeLevel(2, 6, 1); }, 2},
        FieldCase{"stamina", [](R r) { return r.stamina; }, 77},
        FieldCase{"timeToAddStamina", [](R r) { return r.timeToAddStamina; }, 3600},
        FieldCase{"skillTactics", [](R r) { return r.skillTactics; }, 11},
        FieldCase{"skillMechanics", [](R r) { return r.skillMechanics; }, 12},
        FieldCase{"skillStealth", [](R r) { return r.skillStealth; }, 13},
        FieldCase{"battleXP", [](R r) { return r.battleXP; }, 0x1234},
        FieldCase{"battleMoney", [](R r) { return r.battleMoney; }, 0x5678},
        FieldCase{"battleKills", [](R r) { return r.battleKills; }, 9},
        FieldCase{"battleShots", [](R r) { return r.battleShots; }, 30},
        FieldCase{"battleHeadShots", [](R r) { return r.battleHeadShots; }, 4},
        FieldCase{"battleAccuracy", [](R r) { return r.battleAccuracy; }, 87},
        FieldCase{"battleAwards", [](R r) { return r.battleAwards; }, 0b101},
        FieldCase{"firstBlood", [](R r) { return r.FirstBlood(); }, 1},
        FieldCase{"leader", [](R r) { return r.Leader(); }, 0},
        FieldCase{"magnate", [](R r) { return r.Magnate(); }, 1},
        FieldCase{"typeReward", [](R r) { return r.typeReward; }, 3},
        FieldCase{"bytesKept", [](R r) { return r.bytes[96]; }, 0xEE},
        // Indexes from downloaded tables may be out of range: they read as nothing.
        FieldCase{"gunTypeOutOfRange", [](R r) { return r.GunWear(3, 0) + r.GunOwned(-1, 0); }, 0},
        FieldCase{"gunOutOfRange", [](R r) { return r.GunUpgrades(0, 7) + r.EquippedGun(3); }, 0},
        FieldCase{"camoOutOfRange", [](R r) { return r.CamoBattlesLeft(10) + r.CamoAvailable(10); },
                  0},
        FieldCase{"lineOutOfRange", [](R r) { return r.UpgradeLevel(0, 0, 5); }, 0}),
    [](const auto& info) { return info.param.name; });

TEST(BalancesRecord, MoneyFromTheFirstBytesAfterTheId) {
    // Only six bytes are given and the rest are zero. 0x002710 is 10000, and the three bytes after
    // it give 5.
    BalancesBytes bytes{0x00, 0x27, 0x10, 0x00, 0x00, 0x05};
    const auto record = BalancesRecord::Read(bytes);
    EXPECT_EQ(record.usd, 10000);
    EXPECT_EQ(record.crystals, 5);
}

TEST(BalancesRecord, UpgradeLineLevelCountsTheLinesThreeBits) {
    EXPECT_EQ(BalancesRecord::UpgradeLineLevel(0x0007, 0), 3);
    EXPECT_EQ(BalancesRecord::UpgradeLineLevel(0x0007, 1), 0);
    EXPECT_EQ(BalancesRecord::UpgradeLineLevel(0x4000, 4), 1);
    EXPECT_EQ(BalancesRecord::UpgradeLineLevel(0x4000, 3), 0);
    // Bit 4 is clear between the two set bits, so this tells a count, which gives 2, from the
    // place of the highest bit, which would give 3.
    EXPECT_EQ(BalancesRecord::UpgradeLineLevel(0x0028, 1), 2);  // bits 3 and 5
    // Bit 15 belongs to no line.
    EXPECT_EQ(BalancesRecord::UpgradeLineLevel(0x8000, 4), 0);
}

TEST(BalancesRecord, CamouflageZeroIsAvailableWhateverItsByte) {
    BalancesBytes bytes{};
    EXPECT_TRUE(BalancesRecord::Read(bytes).CamoAvailable(0));
    // The same zero byte makes any other camouflage unavailable, since no battles are left on it;
    // only number 0 is exempt.
    EXPECT_FALSE(BalancesRecord::Read(bytes).CamoAvailable(1));
}

TEST(BalancesRecord, AZeroRecordReadsZeroEverywhere) {
    // Built without Read, so this checks the defaults of the fields themselves, which code sees
    // before it has any record to read.
    const BalancesRecord zero;
    EXPECT_EQ(zero.usd + zero.crystals + zero.stamina + zero.level + zero.typeReward, 0);
}

}  // namespace
}  // namespace longshot
