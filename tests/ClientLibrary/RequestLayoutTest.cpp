// The byte layouts of the requests, as they stand encoded in the reliable table.
#include <gtest/gtest.h>

#include <functional>

#include "ClientFixture.h"
#include "platform/log/Logging.h"

namespace longshot::test {
namespace {

// The code, N and data of the request a builder makes as the first on a connection (id 1).
struct LayoutCase {
    const char* what;
    std::function<void(Client&)> build;
    // The bytes before encoding, so neither the start byte nor the closing byte of a wire frame is
    // here. N counts the id and the arguments but not the code or itself, so the size is N + 2.
    Bytes frame;  // code, N, id, arguments
};

// The resize both pads and cuts: "Bob" gains 13 zero bytes, and a text over 16 bytes would lose
// its tail.
Bytes Name(const std::string& text) {
    Bytes field(text.begin(), text.end());
    field.resize(16, 0);
    return field;
}

// The one expectation written out as literal wire bytes. The other layouts are encoded by
// WAKETx::Frame on both sides, so an encoder error would cancel out there and shows only here.
// After the start byte come code 32, N = 4 and the id 1, high byte first.
TEST_F(OfflineClient, FirstBalancesRequestIsExactlyTheKnownFrame) {
    client.SendCMDGetBalances();
    std::lock_guard lock(client.sendRUDPLock);
    ASSERT_EQ(client.dictRUDP.count(1), 1u);
    EXPECT_EQ(client.dictRUDP.at(1).data, (Bytes{0xC0, 0x20, 0x04, 0x00, 0x00, 0x00, 0x01, 0x73}));
}

TEST_F(OfflineClient, RequestLayouts) {
    const Bytes id1{0, 0, 0, 1};
    // Four bytes of N go to the id: the upgrade request with four arguments gets N = 8, and a
    // request without arguments gets 4.
    auto frame = [&](std::uint8_t code, const Bytes& args) {
        Bytes f{code, static_cast<std::uint8_t>(4 + args.size())};
        f.insert(f.end(), id1.begin(), id1.end());
        f.insert(f.end(), args.begin(), args.end());
        return f;
    };
    // N is a single byte, and 4 for the id + 16 for the name + 235 makes exactly 255.
    const std::string longAuth(235, 'a');
    // Coordinates travel in hundredths. -1.5 is magnitude 150 (0x0096) with the top bit set,
    // 0x8096; 500.0 would be 50000 and stops at 0x7FFF; -0.004 rounds to plain zero, with no sign
    // bit. Directions wrap instead: 720.0 is 72000, whose low 16 bits are 6464 (0x1940), and -1.0
    // is 0xFF9C. Single bytes wrap too, 300 to 44.
    const LayoutCase cases[] = {
        {"auth, 3-letter name padded with 13 zeros",
         [](Client& c) { c.SendGoogleIdAuth("code", "Bob"); },
         frame(1, Concat({Name("Bob"), Bytes{'c', 'o', 'd', 'e'}}))},
        {"auth, 20-letter name cut to 16",
         [](Client& c) { c.SendGoogleIdAuth("x", "ABCDEFGHIJKLMNOPQRST"); },
         frame(1, Concat({Name("ABCDEFGHIJKLMNOP"), Bytes{'x'}}))},
        {"auth, non-ASCII letters become one ? each",
         [](Client& c) { c.SendGoogleIdAuth("\xC3\xA9t\xC3\xA9", "J\xC3\xBCrgen \xD0\x98\xD0\xB2"); },
         frame(1, Concat({Name("J?rgen ??"), Bytes{'?', 't', '?'}}))},
        {"auth, the longest id that fits (N = 255)",
         [&](Client& c) { c.SendGoogleIdAuth(longAuth, ""); },
         frame(1, Concat({Name(""), Bytes(longAuth.begin(), longAuth.end())}))},
        {"search", [](Client& c) { c.SearchGame(7); }, frame(9, {7})},
        {"buy weapon", [](Client& c) { c.SendCMDBuyWeapon(2, 6); }, frame(21, {2, 6})},
        {"equip weapon", [](Client& c) { c.SendCMDEquipWeapon(1, 3); }, frame(22, {1, 3})},
        {"buy camo", [](Client& c) { c.SendCMDBuyCamo(4); }, frame(24, {4})},
        {"equip camo", [](Client& c) { c.SendCMDEquipCamo(5); }, frame(25, {5})},
        {"buy upgrade", [](Client& c) { c.SendCMDBuyUppgradeWeapon(0, 6, 4, 3); }, frame(26, {0, 6, 4, 3})},
        {"repair", [](Client& c) { c.SendCMDRepairWeapon(2, 1); }, frame(27, {2, 1})},
        {"buy skill", [](Client& c) { c.SendCMDBuySkill(14); }, frame(28, {14})},
        {"balances", [](Client& c) { c.SendCMDGetBalances(); }, frame(32, {})},
        {"stamina", [](Client& c) { c.SendCMDStaminaAction(1); }, frame(33, {1})},
        {"buy dollars", [](Client& c) { c.SendCMDRequestBuyUSD(3); }, frame(35, {3})},
        {"level loaded", [](Client& c) { c.SendCMDLevelLoadDone(); }, frame(18, {})},
        {"dislocation", [](Client& c) { c.SendCMDDislocation(); }, frame(29, {})},
        {"client event 256 sends the byte 0", [](Client& c) { c.SendCMDClientEvent(256); }, frame(30, {0})},
        {"armour", [](Client& c) { c.SendCMDBuyArmor(1); }, frame(31, {1})},
        {"respawn", [](Client& c) { c.SendCMDRequestRespawn(); }, frame(34, {})},
        {"fire: sign-magnitude positions, directions as low 16 bits",
         [](Client& c) { c.Fire(3, 1, 2, 255, -1.5f, 0.25f, 327.67f, 359.99f, 0.0f, 90.0f); },
         frame(3, {3, 1, 2, 255, 0x80, 0x96, 0x00, 0x19, 0x7F, 0xFF, 0x8C, 0x9F, 0x00, 0x00, 0x23, 0x28})},
        {"fire: bytes cut to 8 bits, far positions saturate",
         [](Client& c) { c.Fire(260, 0, 0, 300, 500.0f, -1000.0f, -0.004f, -1.0f, 720.0f, 0.0f); },
         frame(3, {4, 0, 0, 44, 0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x9C, 0x19, 0x40, 0, 0})},
        {"fire miss", [](Client& c) { c.FireMiss(0, 0, 0, 10.5f, 20.25f, 30.0f); },
         frame(16, {0, 0, 0, 0, 0, 0, 0x04, 0x1A, 0x07, 0xE9, 0x0B, 0xB8})},
    };
    for (const auto& c : cases) {
        // Reconnecting restarts the ids, so each builder's request is number 1 again, as the
        // expected frames and the lookup below assume.
        client.ConnectToServer(kOfflineServer, 100, true);
        c.build(client);
        // Compared encoded: a frame of N = 255 is beyond what a 256-byte decoder buffer takes.
        const Bytes got = EncodedRequest(1);
        const Bytes want = WAKETx::Frame(c.frame[0], Bytes(c.frame.begin() + 2, c.frame.end()));
        // Frame() works out N from the data it is given, so a wrong N in a case would go unnoticed
        // without this check.
        ASSERT_EQ(c.frame[1] + 2u, c.frame.size()) << c.what;
        EXPECT_EQ(got, want) << c.what << "\n got " << Hex(got) << "\nwant " << Hex(want);
    }
}

// One character more than the longest id makes N 256, which its byte cannot hold. The refusal
// comes before an id is used up or a send is tried, so the next request would still be number 1.
TEST_F(OfflineClient, AnAuthIdTooLongForOneFrameIsRefused) {
    // Entries left by earlier tests could otherwise satisfy or break the checks below.
    Logging::Memory().Clear();
    client.SendGoogleIdAuth(std::string(236, 'a'), "name");
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Error, "Sign-in request not sent"));
    EXPECT_FALSE(Logging::Memory().Contains("aaaa")) << "the auth id is never logged";
    std::lock_guard lock(client.sendRUDPLock);
    EXPECT_TRUE(client.dictRUDP.empty());
    EXPECT_EQ(client.countRUDP, 0);
    EXPECT_EQ(client.counters.droppedSends.load(), 0);
}

// The dropped-send counter stands in for the network: offline, an attempt to send at once adds one
// to it, while a request that is only stored leaves it alone.
TEST_F(OfflineClient, SearchSetsStatus1AndMasterRequestsLeaveAtOnce) {
    client.SearchGame(4);
    EXPECT_EQ(client.status.load(), 1);
    EXPECT_EQ(client.counters.droppedSends.load(), 1);  // the immediate send, offline
    // Reconnecting does not reset the counter, so the 1 expected below is still the one from
    // SearchGame.
    client.ConnectToServer(kOfflineServer, 100, false);
    client.SendCMDBuyWeapon(0, 0);  // a master request on a game server: kept, not sent
    EXPECT_EQ(client.counters.droppedSends.load(), 1);
}

// Leaves something behind in each direction first: stored requests, a queued acknowledgement and a
// received reliable frame. Anything that survived the switch would mix the old connection's ids
// with the new one's.
TEST_F(OfflineClient, ConnectToServerRestartsIdsAndDropsTheOldConnection) {
    for (int i = 0; i < 5; ++i) client.SendCMDGetBalances();
    client.AddToListTx(WAKETx::Frame(4, Bytes{0, 0, 0, 1}));
    // Id 7 arrives with none of 1 to 6 before it, so the receiving side has seen an id well ahead
    // of the start.
    Receive(ReliableFrame(20, 7, Bytes(128, 0)));
    client.flAuthDone = true;
    client.ConnectToServer(kOfflineServer, 100, true);
    EXPECT_FALSE(client.flAuthDone.load());
    EXPECT_TRUE(QueuedFrames().empty());
    EXPECT_EQ(client.inputRUDPmax, -1);
    EXPECT_TRUE(client.dictWaitRUDP.empty());
    // Five requests were made before the switch, so without a restart these three would be 6, 7
    // and 8, and any old entry left over would lengthen the list.
    client.SendCMDGetBalances();
    client.SendCMDGetBalances();
    client.SendCMDGetBalances();
    std::lock_guard lock(client.sendRUDPLock);
    std::vector<std::int64_t> ids;
    for (const auto& [id, m] : client.dictRUDP) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3}));
}

}  // namespace
}  // namespace longshot::test
