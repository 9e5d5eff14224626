// Reliable delivery without a socket: the received-id window, the send schedule of one message,
// and the position encoding that shots use.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ClientLibrary/MessageId.h"
#include "ClientLibrary/RUDPMessage.h"
#include "ClientLibrary/ReceivedIdWindow.h"
#include "ClientLibrary/Utilities.h"

namespace longshot {
namespace {

// Checks the parts of reliable delivery that are pure logic, with no state carried from one case
// to the next. Each window case feeds its ids to Accept in order, then compares the answers, the
// ids still awaited and the current maximum. The window reaches 20 ids either way: a gap inside it
// can still be filled, while an id further off restarts it.
struct WindowCase {
    const char* what;
    std::int64_t startMax;            // inputRUDPmax before the first id
    std::vector<std::int64_t> keys;   // ids in order of arrival
    std::vector<bool> results;
    std::vector<std::int64_t> waiting;  // dictWaitRUDP afterwards
    std::int64_t endMax;
};

TEST(ReceivedIdWindow, Cases) {
    const WindowCase cases[] = {
        {"fresh connection with a gap, a late one and repeats", -1, {1, 2, 5, 3, 3, 4, 4},
         {true, true, true, true, false, true, false}, {0}, 5},
        {"first frame after a switch leaves id 0 missing", -1, {1}, {true}, {0}, 1},
        {"id 0 on a fresh connection", -1, {0, 0}, {true, false}, {}, 0},
        {"a jump of more than 20 restarts the window", 100, {98, 300, 301}, {false, true, true}, {}, 301},
        {"a jump of exactly 20 keeps it", 100, {120, 110, 110}, {true, true, false},
         {101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 112, 113, 114, 115, 116, 117, 118, 119}, 120},
        {"far behind is taken as a restart too", 100, {79, 80}, {true, true}, {}, 80},
        {"20 behind is a repeat", 100, {80}, {false}, {}, 100},
        {"ids read as signed: 0xFFFFFFFF is -1, a restart far from 100", 100,
         {ReadMessageId(0xFF, 0xFF, 0xFF, 0xFF)}, {true}, {}, -1},
        {"waiting ids more than 20 behind are forgotten", -1, {10, 30, 31}, {true, true, true},
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, 31},
    };
    for (const auto& c : cases) {
        ReceivedIdWindow window;
        // Setting the maximum directly starts the window in mid-connection with nothing missing:
        // from 100, id 120 marks 101 to 119 as waiting, so 110 is accepted once and then refused.
        window.inputRUDPmax = c.startMax;
        std::vector<bool> results;
        for (auto key : c.keys) results.push_back(window.Accept(key));
        std::vector<std::int64_t> waiting;
        for (const auto& [id, flag] : window.dictWaitRUDP) waiting.push_back(id);
        EXPECT_EQ(results, c.results) << c.what;
        EXPECT_EQ(waiting, c.waiting) << c.what;
        EXPECT_EQ(window.inputRUDPmax, c.endMax) << c.what;
    }
}

TEST(ReceivedIdWindow, StaysSmallWhateverThePeerSkips) {
    ReceivedIdWindow window;
    // A step of exactly 20 is the largest that does not restart the window, so each step after id
    // 0 adds 19 missing ids; the bound holds only if those far behind are dropped.
    for (std::int64_t key = 0; key < 100000; key += 20) window.Accept(key);
    EXPECT_LE(window.dictWaitRUDP.size(), 20u);
}

TEST(RUDPMessage, GoesOutFirstSkipsOnceThenEveryTick) {
    RUDPMessage message({0xC0, 0x00, 0x00, 0xBE});
    std::vector<bool> due;
    // DueThisTick changes state, so it is called once per tick. The quiet second tick leaves time
    // for an acknowledgement before the first repeat.
    for (int tick = 0; tick < 6; ++tick) due.push_back(message.DueThisTick());
    EXPECT_EQ(due, (std::vector<bool>{true, false, true, true, true, true}));
}

TEST(MessageId, WritesTheLow32BitsBigEndian) {
    std::uint8_t out[4];
    WriteMessageId(out, 0x1'0102'0304LL);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(ReadMessageId(1, 2, 3, 4), 0x01020304);
    EXPECT_EQ(ReadMessageId(0x80, 0, 0, 0), INT32_MIN);
}

struct PositionCase {
    std::int32_t v;      // hundredths, truncated
    std::int32_t field;  // the 16-bit field
    std::int32_t back;   // what the receiver reads
};

// Bit 15 is the sign and the low 15 bits are the magnitude: -150 is 0x0096 with 0x8000 added,
// 0x8096. A magnitude of 32768 would itself be 0x8000, hence the limit of 32767.
TEST(Utilities, SignMagnitudeSaturatesInsteadOfSpillingIntoTheSign) {
    const PositionCase cases[] = {
        {0, 0x0000, 0},          {25, 0x0019, 25},         {-150, 0x8096, -150},
        {32767, 0x7FFF, 32767},  {-32767, 0xFFFF, -32767}, {32768, 0x7FFF, 32767},
        {-40000, 0xFFFF, -32767}, {INT32_MIN, 0xFFFF, -32767}, {INT32_MAX, 0x7FFF, 32767},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::SetMinusFlagIfRequired(c.v), c.field) << c.v;
        EXPECT_EQ(Utilities::SetMinusIfRequired(c.field), c.back) << c.v;
    }
}

}  // namespace
}  // namespace longshot
