// The snapshot, fire relay, bot-fire and auth-answer records read from their bytes.
#include <gtest/gtest.h>

#include "network/AuthAnswer.h"
#include "network/BotFireRecord.h"
#include "network/FireRelayRecord.h"
#include "network/FrameBuffers.h"
#include "network/SnapshotRecord.h"

namespace longshot {
namespace {

using test::FrameBuffer;

TEST(SnapshotRecord, ReadsTheBlocksItAnnouncesAndIgnoresTheRest) {
    // numberPlayers 2, battle running, clock 120; two blocks, then one that is not part of it.
    // clang-format off
    auto f = FrameBuffer(3, {2, 0, 120,
                             // slot, position, score -2, state, angles 0x1234 0xFFFF, binoculars,
                             // kills, deaths, hp, revenge
                             3, 7, 0xFF, 0xFE, 1, 0x12, 0x34, 0xFF, 0xFF, 1, 5, 6, 80, 4,
                             1, 2, 0x01, 0x00, 0, 0, 1, 0, 2, 0, 0, 0, 0, 3,
                             4, 9, 0, 9, 1, 0, 0, 0, 0, 0, 0, 0, 50, 0});
    // clang-format on
    const auto r = SnapshotRecord::Read(f);
    EXPECT_EQ(r.numberPlayers, 2);
    EXPECT_FALSE(r.battleOver());
    EXPECT_EQ(r.time, 120);
    ASSERT_EQ(r.blocks().size(), 2u);
    const auto& a = r.blocks()[0];
    EXPECT_EQ(a.numberInRoom, 3);
    EXPECT_EQ(a.positionInLevel, 7);
    EXPECT_EQ(a.score, -2);
    EXPECT_TRUE(a.inPlay());
    EXPECT_EQ(a.angleHorizontal, 0x1234);
    EXPECT_EQ(a.angleVertical, 0xFFFF);  // unsigned: 655.35 degrees as sent
    EXPECT_EQ(a.flBinocular, 1);
    EXPECT_EQ(a.kills, 5);
    EXPECT_EQ(a.deaths, 6);
    EXPECT_EQ(a.hp, 80);
    EXPECT_EQ(a.numberInRoomForRevenge, 4);
    const auto& b = r.blocks()[1];
    EXPECT_EQ(b.numberInRoom, 1);
    EXPECT_EQ(b.score, 256);
    EXPECT_FALSE(b.inPlay());
    EXPECT_EQ(b.numberInRoomForRevenge, 3);
    EXPECT_EQ(r.bytes, f);  // kept whole for the score table
}

// How many blocks are read: never more than a room holds, never past the frame's own length
// (the buffer beyond it holds an earlier frame's bytes).
struct BlockCountCase {
    int numberPlayers;
    int n;  // the frame's data length
    std::size_t blocksRead;
};

TEST(SnapshotRecord, BlocksReadStayWithinTheRoomAndTheFrame) {
    for (const BlockCountCase& c : {BlockCountCase{255, 253, 5}, BlockCountCase{6, 3 + 14 * 6, 5},
                                    BlockCountCase{5, 3 + 14 * 5, 5},
                                    BlockCountCase{3, 3 + 14 * 2, 2},
                                    BlockCountCase{2, 3 + 14 * 2 - 1, 1}, BlockCountCase{1, 3, 0},
                                    BlockCountCase{1, 0, 0}}) {
        auto f = FrameBuffer(3, {}, 0x01);  // stale bytes everywhere
        f[1] = static_cast<std::uint8_t>(c.n);
        f[2] = static_cast<std::uint8_t>(c.numberPlayers);
        f[3] = 1;
        const auto r = SnapshotRecord::Read(f);
        EXPECT_TRUE(r.battleOver());
        EXPECT_EQ(r.numberPlayers, c.numberPlayers);
        EXPECT_EQ(r.blocks().size(), c.blocksRead) << c.numberPlayers << " players, N " << c.n;
    }
}

TEST(FireRelayRecord, DecodesPositionsImpactAndDirection) {
    FireRelayBytes bytes{};
    const std::uint8_t relay[] = {17,   19,   0, 0, 1, 2,  // code, N, message id 258
                                  4,    1,    1,           // shooter, target, hit
                                  0x30, 0x39,              // x  123.45
                                  0x80, 0x64,              // y  -1.00 (sign bit, magnitude 100)
                                  0xFF, 0xFF,              // z  -327.67
                                  0x11, 0x94,              // Euler x 45.00
                                  0x8C, 0xA0,              // Euler y 360.00
                                  0x00, 0x01};             // Euler z 0.01
    std::copy(std::begin(relay), std::end(relay), bytes.begin());
    const auto r = FireRelayRecord::Read(bytes);
    EXPECT_EQ(r.commandCode, 17);
    EXPECT_EQ(r.length, 19);
    EXPECT_EQ(r.messageId, 258u);
    EXPECT_EQ(r.firePosition, 4);
    EXPECT_EQ(r.targetPosition, 1);
    EXPECT_EQ(r.hit, 1);
    EXPECT_FLOAT_EQ(r.impactPoint.x, 123.45f);
    EXPECT_FLOAT_EQ(r.impactPoint.y, -1.0f);
    EXPECT_FLOAT_EQ(r.impactPoint.z, -327.67f);
    EXPECT_FLOAT_EQ(r.shotDirection.x, 45.0f);
    EXPECT_FLOAT_EQ(r.shotDirection.y, 360.0f);
    EXPECT_FLOAT_EQ(r.shotDirection.z, 0.01f);
    // Negative zero is zero: a shot into the air.
    bytes[9] = 0x80;
    bytes[10] = 0x00;
    EXPECT_EQ(FireRelayRecord::Read(bytes).impactPoint.x, 0.0f);
}

TEST(BotFireRecord, ShooterTargetHit) {
    BotFireBytes bytes{2, 3, 1, 0xAA};
    const auto r = BotFireRecord::Read(bytes);
    EXPECT_EQ(r.firePosition, 2);
    EXPECT_EQ(r.targetPosition, 3);
    EXPECT_EQ(r.hit, 1);
}

TEST(AuthAnswer, ReadsVerdictVersionsAndPortPrefix) {
    const auto a = AuthAnswer::Read(test::AuthAnswerFrame(2, 0x0102, "1.0.9", 0x13, 0x89));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->messageId, 1u);
    EXPECT_EQ(a->statusAuth, 2);
    EXPECT_EQ(a->versionBundleWeaponSettings, 258);
    EXPECT_EQ(a->portPrefix[0], 0x13);
    EXPECT_EQ(a->portPrefix[1], 0x89);
    EXPECT_EQ(a->reqVersionApk, "1.0.9");
}

TEST(AuthAnswer, VersionTextAtTheBuffersEdge) {
    auto f = test::AuthAnswerFrame(2, 1, "");
    f[11] = 244;  // bytes 12..255: the last byte of the buffer
    f[255] = 'z';
    const auto a = AuthAnswer::Read(f);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->reqVersionApk.size(), 244u);
    EXPECT_EQ(a->reqVersionApk.back(), 'z');
    f[11] = 245;  // one past the buffer
    EXPECT_FALSE(AuthAnswer::Read(f));
}

TEST(AuthAnswer, BytesOutsideAsciiReadAsQuestionMarks) {
    auto f = test::AuthAnswerFrame(2, 1, "1.0");
    f[13] = 0xC3;
    EXPECT_EQ(AuthAnswer::Read(f)->reqVersionApk, "1?0");
}

}  // namespace
}  // namespace longshot
