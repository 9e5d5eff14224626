/*
 * Checks the byte writer and reader that recordings are built on, first by a round trip through
 * one buffer, then by feeding the reader bytes that end too soon or exceed a limit. Values carry
 * no type tags in these checks, so reads must follow the order of the writes. A failed read yields
 * zero or empty text and leaves the reader failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/recording/RecordBytes.h"

namespace longshot::recording {
namespace {

TEST(RecordBytes, ReadsBackWhatWasWritten) {
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    out.U8(7);
    out.U16(0x1234);
    out.I32(-5);
    out.I64(-1234567890123);
    out.F32(0.25f);
    out.F64(-1.5);
    out.Text("Level_01");
    out.Bytes(std::vector<std::uint8_t>{1, 2, 3});
    // The U8 takes byte 0, so the U16 0x1234 lies in bytes 1 and 2, low byte first.
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 1, bytes.begin() + 3)),
              (std::vector<std::uint8_t>{0x34, 0x12}))
        << "little-endian";

    ByteReader in(bytes);
    EXPECT_EQ(in.U8(), 7);
    EXPECT_EQ(in.U16(), 0x1234);
    EXPECT_EQ(in.I32(), -5);
    EXPECT_EQ(in.I64(), -1234567890123);
    EXPECT_EQ(in.F32(), 0.25f);
    EXPECT_EQ(in.F64(), -1.5);
    EXPECT_EQ(in.Text(), "Level_01");
    const auto three = in.Bytes();
    EXPECT_EQ((std::vector<std::uint8_t>(three.begin(), three.end())),
              (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(in.atEnd());
}

TEST(RecordBytes, AReadPastTheEndFailsAndStaysFailed) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t limit;
    };
    const Case cases[] = {
        {"an integer cut short", {1, 2, 3}, SIZE_MAX},
        {"a length longer than the bytes", {9, 0, 0, 0, 'a', 'b'}, SIZE_MAX},
        {"a length near 4 GiB", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, SIZE_MAX},
        {"a length over the caller's limit", {3, 0, 0, 0, 'a', 'b', 'c'}, 2},
    };
    for (const Case& c : cases) {
        ByteReader in(c.bytes);
        // Three bytes mark the integer case, which is one short of a U32; every other case is read
        // as text behind a four-byte length.
        if (c.bytes.size() == 3) {
            EXPECT_EQ(in.U32(), 0u) << c.what;
        } else {
            EXPECT_EQ(in.Text(c.limit), "") << c.what;
        }
        EXPECT_FALSE(in.ok()) << c.what;
        EXPECT_EQ(in.U8(), 0) << c.what << ": a later read fails too";
        // Being at the end means everything was read without failure, so a failed reader never
        // reports it.
        EXPECT_FALSE(in.atEnd()) << c.what;
    }
}

}  // namespace
}  // namespace longshot::recording
