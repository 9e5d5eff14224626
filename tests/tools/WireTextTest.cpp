/*
 * Checks the text side of the wire tools: hex text is parsed to bytes and printed back, commands
 * are encoded to a line of spaced hex, and raw datagrams are decoded to one text line per good
 * frame. The decode tests write their datagrams as hex and pass them through ParseHex first, so a
 * parsing fault shows up there too. The last tests join encoder and decoder, and pin the payload
 * size at which the two differ.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/wire/HexText.h"
#include "tools/wire/WireCommands.h"

namespace longshot::wire {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct HexCase {
    // Rows with good set to false leave bytes empty, because a refused text must yield no partial
    // result: "c0 2g" may not return the 0xc0 already read.
    const char* text;
    Bytes bytes;
    bool good;
};

TEST(WireHex, ParsesPairsWithOrWithoutBlanksAndRefusesTheRest) {
    const HexCase cases[] = {
        {"", {}, true},
        {"c0 20 04", {0xc0, 0x20, 0x04}, true},
        {"C02004", {0xc0, 0x20, 0x04}, true},
        {"  c0\t2004 \r\n", {0xc0, 0x20, 0x04}, true},
        {"00ff DBdd", {0x00, 0xff, 0xdb, 0xdd}, true},
        {"c0 2g", {}, false},      // not a hex digit
        {"0xc0", {}, false},       // no prefixes
        {"c0 2", {}, false},       // a lone digit at the end
        {"c 0", {}, false},        // a pair split by a blank
        {"c0,20", {}, false},      // only blanks separate
        {"c0 \xff", {}, false},    // not text at all
    };
    for (const auto& c : cases) {
        const HexBytes parsed = ParseHex(c.text);
        EXPECT_EQ(parsed.ok(), c.good) << '"' << c.text << "\" error: " << parsed.error;
        EXPECT_EQ(parsed.bytes, c.bytes) << '"' << c.text << '"';
    }
}

TEST(WireHex, ErrorNamesTheBadCharacterAndWhereItIs) {
    // Positions count characters from 1, blanks included: in "c0 2g" the g is the fifth. An
    // unprintable character is shown as its byte value instead.
    EXPECT_EQ(ParseHex("c0 2g").error, "bad hex digit 'g' at position 5");
    EXPECT_EQ(ParseHex("\x01").error, "bad hex digit byte 0x01 at position 1");
}

TEST(WireHex, FormatsLowerCaseSpacedOrPacked) {
    const Bytes bytes{0xc0, 0x0a, 0xdb, 0xff};
    EXPECT_EQ(FormatHexSpaced(bytes), "c0 0a db ff");
    EXPECT_EQ(FormatHexPacked(bytes), "c00adbff");
    EXPECT_EQ(FormatHexSpaced(Bytes{}), "");
}

struct EncodeCase {
    std::uint8_t code;
    Bytes data;
    const char* frame;
};

TEST(WireEncode, PrintsTheFrameOfAddressZero) {
    const EncodeCase cases[] = {
        {32, {0x00, 0x00, 0x00, 0x01}, "c0 20 04 00 00 00 01 73"},  // the first balances request
        {0, {}, "c0 00 00 be"},                                     // the master keep-alive
    };
    // A refused encoding becomes "none", which matches no row, so it fails as a plain mismatch.
    for (const auto& c : cases) EXPECT_EQ(EncodeLine(c.code, c.data).value_or("none"), c.frame);
    // Both escapes in the data; the CRC byte is whatever it is, stuffed or not.
    const auto stuffed = EncodeLine(4, Bytes{0xc0, 0xdb, 0x00, 0x01}).value_or("");
    // Eight bytes at three characters each make 24, which stops just before the final data byte.
    // The length byte stays 04 although stuffing turns c0 into db dc and db into db dd: it counts
    // data before stuffing.
    EXPECT_EQ(stuffed.substr(0, 24), "c0 04 04 db dc db dd 00 ") << stuffed;
    // FEND, code, length, 255 data bytes and CRC make 259 bytes; two digits each with blanks
    // between give 776 characters. This holds only while nothing in the frame needs stuffing.
    EXPECT_EQ(EncodeLine(4, Bytes(255, 0x11)).value_or("").size(), 3 * (1 + 2 + 255 + 1) - 1);
    EXPECT_FALSE(EncodeLine(4, Bytes(256, 0x11)));
}

TEST(WireDecode, PrintsEveryGoodFrameInOrder) {
    struct DecodeCase {
        const char* datagram;
        std::vector<std::string> lines;
    } cases[] = {
        {"c0 20 04 00 00 00 01 73", {"code=32 n=4 data=00000001"}},
        {"c00000be c02004000000 0173", {"code=0 n=0 data=", "code=32 n=4 data=00000001"}},
        {"c0 20 04 00 00 00 01 74", {}},                               // bad CRC
        {"20 04 00 00 00 01 73", {}},                                  // no opening FEND
        {"c0 20 04 00 c0 00 00 be", {"code=0 n=0 data="}},             // cut short by a new FEND
        {"c0 20 04 00 00 00 01 73 c0 20 04", {"code=32 n=4 data=00000001"}},  // ends mid-frame
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto datagram = ParseHex(c.datagram);
        // ASSERT leaves the whole test, so rows after a malformed datagram text are not run.
        ASSERT_TRUE(datagram.ok()) << c.datagram;
        EXPECT_EQ(DecodeLines(datagram.bytes), c.lines) << c.datagram;
    }
}

TEST(WireDecode, ReadsBackWhatItEncodedEscapesAndAllUpToTheLargestFrame) {
    for (std::size_t n : {0u, 1u, 20u, 254u}) {
        Bytes data(n);
        // The first two values are 0xc0 and 0xc0 + 27 = 0xdb, the two bytes that need escaping;
        // later ones wrap modulo 256. The code 0xdb needs escaping as well.
        for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<std::uint8_t>(0xc0 + i * 27);
        const auto frame = ParseHex(*EncodeLine(0xdb, data));
        ASSERT_TRUE(frame.ok());
        EXPECT_EQ(DecodeLines(frame.bytes),
                  std::vector<std::string>{"code=219 n=" + std::to_string(n) +
                                           " data=" + FormatHexPacked(data)});
    }
}

TEST(WireDecode, AFrameDeclaringN255EndsTheDatagram) {
    // N = 255 cannot fit the frame buffer: nothing of it or after it is printed.
    const auto frame255 = *EncodeLine(1, Bytes(255, 0x11));
    // The same good frame stands on both sides, so the single expected line shows that decoding
    // stopped rather than skipped ahead.
    const auto datagram = ParseHex("c0 00 00 be " + frame255 + " c0 00 00 be");
    ASSERT_TRUE(datagram.ok());
    EXPECT_EQ(DecodeLines(datagram.bytes), std::vector<std::string>{"code=0 n=0 data="});
}

}  // namespace
}  // namespace longshot::wire
