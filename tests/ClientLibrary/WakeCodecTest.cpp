// The WAKE codec byte for byte: stuffing, CRC, frames back to back, broken and cut frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WAKETx.h"

namespace longshot {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Two hex digits, a space and the terminating null make exactly the four bytes of `buf`. The
// returned text therefore ends in a space, which does no harm because it is used only in failure
// messages.
std::string Hex(const Bytes& bytes) {
    std::string s;
    char buf[4];
    for (auto b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x ", b);
        s += buf;
    }
    return s;
}

// Every good frame of a datagram as code, N and data.
struct Decoded {
    std::vector<Bytes> frames;
    WakeDecodeResult result;
};

// Each call uses a decoder of its own, so no half-read frame or leftover buffer content passes
// from one datagram to the next. A frame is copied as 2 + N bytes, since the buffer handed to the
// sink can hold older bytes beyond that.
Decoded Decode(const Bytes& datagram) {
    Decoded out;
    WAKERx rx(0);
    out.result = rx.DataReceived(datagram, [&](const WakeFrameBuffer& f) {
        out.frames.emplace_back(f.begin(), f.begin() + 2 + f[1]);
    });
    return out;
}

// Pins the first eight entries and the last one, so a table for another polynomial or bit order
// fails here before it shows up as wrong CRCs in the frame tests.
TEST(WakeCrc8, TableIsTheOneWireTable) {
    const std::uint8_t head[] = {0x00, 0x5E, 0xBC, 0xE2, 0x61, 0x3F, 0xDD, 0x83};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(kWakeCrc8Table[i], head[i]) << i;
    EXPECT_EQ(kWakeCrc8Table[255], 0x35);
}

// The message starts with an address but the frame need not: address 0 is left out, so the
// three-byte message 0, 0, 0 becomes FEND, code, N and the CRC.
struct EncodeCase {
    const char* what;
    Bytes message;  // address, code, N, data
    Bytes frame;
};

TEST(WAKETx, EncodesFramesByteForByte) {
    // The CRC covers the FEND too. For the empty frame it starts at 0xDE, becomes 0x82 after the
    // FEND, 0x30 after code 0 and 0xBE after N = 0, the frame's last byte.
    const EncodeCase cases[] = {
        {"empty frame", {0, 0, 0}, {0xC0, 0x00, 0x00, 0xBE}},
        {"keep-alive is the empty frame", {0, 0, 0}, {0xC0, 0x00, 0x00, 0xBE}},
        {"first balances request", {0, 32, 4, 0, 0, 0, 1}, {0xC0, 0x20, 0x04, 0, 0, 0, 0x01, 0x73}},
    };
    for (const auto& c : cases) {
        WAKETx tx;
        const Bytes got = tx.DataTxPreparation(c.message);
        EXPECT_EQ(got, c.frame) << c.what << "\n got " << Hex(got) << "\nwant " << Hex(c.frame);
    }
}

// The CRC is summed over the bytes as they were before stuffing, so a receiver has to undo the
// escapes before it sums. Both special data bytes double in size, which makes seven bytes ahead of
// the CRC.
TEST(WAKETx, StuffsSpecialBytesAndSumsThemUnstuffed) {
    WAKETx tx;
    const Bytes frame = tx.DataTxPreparation(Bytes{0, 1, 2, 0xC0, 0xDB});
    ASSERT_GE(frame.size(), 8u);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 7),
              (Bytes{0xC0, 0x01, 0x02, 0xDB, 0xDC, 0xDB, 0xDD}));
    const std::uint8_t crc = WakeCrc8(kWakeCrc8Init, Bytes{0xC0, 0x01, 0x02, 0xC0, 0xDB});
    // The CRC is stuffed like any other byte and takes two bytes if it is special. For this
    // message it comes to 0xDD, which needs no escape by itself, so the frame has 8 bytes.
    if (crc == 0xC0 || crc == 0xDB) {
        EXPECT_EQ(frame.size(), 9u);
    } else {
        EXPECT_EQ(frame.size(), 8u);
        EXPECT_EQ(frame.back(), crc);
    }
}

TEST(WAKETx, StuffsACrcThatIsASpecialByte) {
    // Search a one-byte payload whose CRC is FEND and one whose CRC is FESC.
    for (std::uint8_t special : {std::uint8_t{0xC0}, std::uint8_t{0xDB}}) {
        bool found = false;
        // With code and N fixed, each payload value leads to a different CRC, so one of the 256
        // must hit the special byte: 0xB4 gives a CRC of 0xC0 and 0xDE gives 0xDB. Neither payload
        // is special itself, so the only escape in the frame is the CRC's.
        for (int v = 0; v < 256 && !found; ++v) {
            const Bytes message{0, 7, 1, static_cast<std::uint8_t>(v)};
            if (WakeCrc8(kWakeCrc8Init, Bytes{0xC0, 7, 1, static_cast<std::uint8_t>(v)}) != special)
                continue;
            found = true;
            WAKETx tx;
            const Bytes frame = tx.DataTxPreparation(message);
            ASSERT_GE(frame.size(), 2u);
            EXPECT_EQ(frame[frame.size() - 2], 0xDB);
            EXPECT_EQ(frame.back(), special == 0xC0 ? 0xDC : 0xDD);
            // Decoding the frame again shows that the receiver unescapes the CRC before comparing
            // it.
            const auto decoded = Decode(frame);
            ASSERT_EQ(decoded.frames.size(), 1u);
            EXPECT_EQ(decoded.frames[0], (Bytes{7, 1, static_cast<std::uint8_t>(v)}));
        }
        EXPECT_TRUE(found);
    }
}

// The 258 bytes are address, code, N and 255 data bytes, with every byte that may need an escape
// set to a special one. That gives 514 bytes before the CRC. The encoder takes N = 255 even though
// the decoder ends a datagram on it.
TEST(WAKETx, LargestFrameFitsAndNonZeroAddressIsSentAndSummed) {
    Bytes message(258, 0xC0);
    message[0] = 0;
    message[1] = 0xDB;
    message[2] = 255;
    WAKETx tx;
    const std::size_t size = tx.DataTxPreparation(message).size();
    // `crc8Tx` holds the CRC of the frame just made, so it must be read after DataTxPreparation
    // has run.
    const std::size_t crcSize = (tx.crc8Tx == 0xC0 || tx.crc8Tx == 0xDB) ? 2 : 1;
    // FEND, stuffed code, N = 255 as itself, 255 stuffed data bytes, the CRC.
    EXPECT_EQ(size, 1u + 2 + 1 + 2 * 255 + crcSize);

    // An address other than 0 goes right after the FEND and into the CRC, which makes this frame
    // one byte longer than the same frame sent to address 0.
    WAKETx addressed;
    const Bytes frame = addressed.DataTxPreparation(Bytes{5, 1, 0});
    ASSERT_EQ(frame.size(), 5u);
    EXPECT_EQ(frame[1], 5);
    EXPECT_EQ(frame[4], WakeCrc8(kWakeCrc8Init, Bytes{0xC0, 5, 1, 0}));
}

// An empty result is the encoder's refusal. The messages are one that promises five data bytes but
// has two, one that ends before its N, and a payload of 256 bytes, which a one-byte N cannot
// express.
TEST(WAKETx, RefusesAMessageShorterThanItsN) {
    WAKETx tx;
    EXPECT_TRUE(tx.DataTxPreparation(Bytes{0, 1, 5, 1, 2}).empty());
    EXPECT_TRUE(tx.DataTxPreparation(Bytes{0, 1}).empty());
    EXPECT_TRUE(WAKETx::Frame(1, Bytes(256)).empty());
}

TEST(WAKERx, DecodesWhatTheEncoderMakes) {
    // 254 is the largest N the decoder accepts, so the round trip stops there.
    for (int n : {0, 1, 20, 200, 254}) {
        Bytes data(n);
        // The first data byte is 0xC0 and the one at index 63 is 0xDB, so the longer payloads
        // exercise both escapes.
        for (int i = 0; i < n; ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 0xC0);
        const Bytes frame = WAKETx::Frame(42, data);
        const auto decoded = Decode(frame);
        ASSERT_EQ(decoded.frames.size(), 1u) << n;
        Bytes want{42, static_cast<std::uint8_t>(n)};
        want.insert(want.end(), data.begin(), data.end());
        EXPECT_EQ(decoded.frames[0], want) << n;
    }
}

// `badCrc` counts frames dropped for their checksum and `cut` those that ended early. The number
// of good frames has no field, as it must equal the size of `frames`.
struct DecodeCase {
    const char* what;
    Bytes datagram;
    std::vector<Bytes> frames;  // code, N, data of each good frame
    int badCrc, cut;
    bool overflow;
};

TEST(WAKERx, DatagramCases) {
    const Bytes empty{0xC0, 0x00, 0x00, 0xBE};
    const Bytes balances{0xC0, 0x20, 0x04, 0, 0, 0, 0x01, 0x73};
    const Bytes flipped{0xC0, 0x20, 0x04, 0, 0, 0, 0x03, 0x73};  // one data bit flipped
    auto cat = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const Bytes n254 = WAKETx::Frame(9, Bytes(254, 1));
    // A FEND counts as a cut only while a frame is still incomplete; after a finished frame it
    // just opens the next one. An N of 255 sets `overflow` and is counted neither as cut nor as
    // bad, and valid frames behind it are lost.
    const DecodeCase cases[] = {
        {"the empty frame", empty, {{0, 0}}, 0, 0, false},
        {"two frames back to back, in order", cat({balances, empty}),
         {{0x20, 4, 0, 0, 0, 1}, {0, 0}}, 0, 0, false},
        {"a flipped bit drops that frame only", cat({flipped, empty}), {{0, 0}}, 1, 0, false},
        {"no leading FEND: nothing until the first FEND", cat({Bytes{0x20, 0x04, 0, 0, 0, 1, 0x73}, empty}),
         {{0, 0}}, 0, 0, false},
        {"a frame cut by a new FEND", cat({Bytes{0xC0, 0x20, 0x04, 0}, empty}), {{0, 0}}, 0, 1, false},
        {"a datagram ending inside a frame", cat({empty, Bytes{0xC0, 0x20}}), {{0, 0}}, 0, 1, false},
        {"bytes after a frame are ignored", cat({empty, Bytes{1, 2, 3}, empty}), {{0, 0}, {0, 0}}, 0, 0, false},
        {"an escape before another byte yields that byte",
         Bytes{0xC0, 0x01, 0x01, 0xDB, 0x05,
               WakeCrc8(kWakeCrc8Init, Bytes{0xC0, 1, 1, 5})},
         {{1, 1, 5}}, 0, 0, false},
        {"N = 254 is accepted", n254, {[] { Bytes f{9, 254}; f.resize(256, 1); return f; }()}, 0, 0, false},
        {"N = 255 ends the datagram", cat({Bytes{0xC0, 0x09, 0xFF, 1, 2}, empty}), {}, 0, 0, true},
        {"frames before N = 255 still count", cat({empty, Bytes{0xC0, 0x09, 0xFF}, empty}), {{0, 0}}, 0, 0, true},
    };
    for (const auto& c : cases) {
        const auto decoded = Decode(c.datagram);
        EXPECT_EQ(decoded.frames, c.frames) << c.what;
        EXPECT_EQ(decoded.result.badCrcFrames, c.badCrc) << c.what;
        EXPECT_EQ(decoded.result.cutFrames, c.cut) << c.what;
        EXPECT_EQ(decoded.result.overflow, c.overflow) << c.what;
        EXPECT_EQ(decoded.result.goodFrames, static_cast<int>(c.frames.size())) << c.what;
    }
}

// The decoding steps one byte at a time exactly as written down, without the decoder's fast
// path: frames (code, N, data) in order, and whether an N of 255 ended the datagram.
std::pair<std::vector<Bytes>, bool> ReferenceDecode(const Bytes& datagram) {
    std::vector<Bytes> frames;
    std::uint8_t buf[256] = {};
    // `cnt` is the position after the FEND: 0 for the code, 1 for N, then the data. Until N is
    // known, `n` stays at 255 so that the code and N themselves are stored and summed.
    int cnt = 0, n = 255;
    std::uint8_t crc = 0;
    bool esc = false, started = false;
    for (std::uint8_t b : datagram) {
        if (b == 0xC0) {
            // A raw FEND restarts everything, even in the middle of an escape, and the new CRC
            // already includes the FEND.
            started = true, cnt = 0, crc = kWakeCrc8Table[0xDE ^ 0xC0], esc = false, n = 255;
            continue;
        }
        if (!started) continue;
        if (b == 0xDB) {
            esc = true;
            continue;
        }
        if (esc) {
            b = b == 0xDC ? 0xC0 : b == 0xDD ? 0xDB : b;
            esc = false;
        }
        // N is examined after unescaping. `n` becomes the position of the CRC: with N = 4,
        // positions 0 to 5 are summed and position 6 is compared.
        if (cnt == 1) {
            if (b == 255) return {frames, true};
            n = b + 2;
        }
        // `n` is at most 256, so the last index written is 255 and `buf` cannot overrun.
        if (cnt < n) {
            crc = kWakeCrc8Table[crc ^ b];
            buf[cnt] = b;
        } else if (cnt == n && b == crc) {
            frames.emplace_back(buf, buf + 2 + buf[1]);
        }
        // Counting past the CRC is what makes stray bytes after a frame harmless: `cnt` no longer
        // equals `n` until the next FEND resets it.
        ++cnt;
    }
    return {frames, false};
}

TEST(WAKERx, AgreesWithTheByteByByteStepsOnRandomDatagrams) {
    // The fixed seed yields the same datagrams on every run, so a failure can be repeated.
    std::mt19937 random(99);
    auto byte = [&] { return static_cast<std::uint8_t>(random()); };
    // Special bytes often, so escapes, cuts and stray FENDs land everywhere.
    auto biased = [&] {
        const std::uint8_t specials[] = {0xC0, 0xDB, 0xDC, 0xDD, 0xFF, 0x00};
        return random() % 4 == 0 ? specials[random() % 6] : byte();
    };
    for (int round = 0; round < 3000; ++round) {
        Bytes datagram;
        const int parts = 1 + static_cast<int>(random() % 4);
        for (int p = 0; p < parts; ++p) {
            // Payloads stay below 240 bytes, so the encoder never refuses one. Damage is then
            // added by overwriting a byte, cutting the tail or appending junk.
            Bytes data(random() % 40 + (random() % 8 == 0 ? 200 : 0));
            for (auto& d : data) d = biased();
            Bytes frame = WAKETx::Frame(byte(), data);
            if (random() % 3 == 0 && !frame.empty()) frame[random() % frame.size()] = biased();
            if (random() % 4 == 0) frame.resize(random() % (frame.size() + 1));
            datagram.insert(datagram.end(), frame.begin(), frame.end());
            for (int junk = static_cast<int>(random() % 3); junk > 0; --junk) datagram.push_back(biased());
        }
        const auto [want, overflow] = ReferenceDecode(datagram);
        const auto got = Decode(datagram);
        ASSERT_EQ(got.frames, want) << Hex(datagram);
        ASSERT_EQ(got.result.overflow, overflow) << Hex(datagram);
    }
}

// The datagram holds three frames, but the sink returns false on the second, so the third is never
// delivered. The frame that stops the decoder still counts as good. The sink copies six bytes each
// time, more than the second frame has, to expose what the first one left.
TEST(WAKERx, BufferKeepsWhatAnEarlierFrameLeftAndASinkCanStop) {
    const Bytes datagram = [] {
        Bytes d = WAKETx::Frame(5, Bytes{9, 9, 9, 9});
        const Bytes second = WAKETx::Frame(6, Bytes{1});
        d.insert(d.end(), second.begin(), second.end());
        d.insert(d.end(), second.begin(), second.end());
        return d;
    }();
    std::vector<Bytes> seen;
    WAKERx rx;
    const auto result = rx.DataReceived(datagram, [&](const WakeFrameBuffer& f) {
        seen.emplace_back(f.begin(), f.begin() + 6);
        return seen.size() < 2;  // the second frame ends the datagram
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Bytes{5, 4, 9, 9, 9, 9}));
    EXPECT_EQ(seen[1], (Bytes{6, 1, 1, 9, 9, 9}));  // bytes past N+1 from the frame before
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.goodFrames, 2);
}

}  // namespace
}  // namespace longshot
