// The account store on a real SQLite file: keys, names that look like SQL, blocking, and the
// battle rows. And ReliablePeer, the server side of reliable delivery, tick by tick.
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WAKETx.h"
#include "common/ReliablePeer.h"
#include "master/AccountStore.h"
#include "master/Sha256.h"
#include "support/TempDir.h"

namespace longshot::server {
namespace {

// Exercises the account store on a real database file, then ReliablePeer in memory. The store test
// creates, renames and blocks accounts, lets a second store on the same file block one in the
// middle of a change, and counts the rows over a separate connection once the first store is
// closed; a count of -1 means that the query failed. The peer test stands in for ticks by calling
// AppendPending and decodes frames to read their ids. Steps build on one another, since rows, ids
// and pending messages carry over.
int CountRows(const std::filesystem::path& db, const char* table) {
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    sqlite3_stmt* s = nullptr;
    int n = -1;
    // A table name cannot be a bound parameter, so it is joined into the text; the callers pass
    // only literals.
    if (sqlite3_prepare_v2(handle, (std::string("SELECT COUNT(*) FROM ") + table).c_str(), -1, &s,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    // Finalizing a null statement does nothing, so a failed prepare needs no path of its own. It
    // has to come before the close, which refuses while a statement is still open.
    sqlite3_finalize(s);
    sqlite3_close(handle);
    return n;
}

TEST(AccountStore, KeysByHashKeepsHostileNamesAsTextAndBlocks) {
    test::TempDir dir;
    const auto file = dir / "accounts.db";
    ContentRules rules;
    ServerClock clock;
    AccountStore store(rules, clock);
    ASSERT_EQ(store.Open(file), "");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string hostile = "x'); DROP TABLE accounts;--";
    auto a = store.FindOrCreate(Sha256Hex("code-a"), hostile);
    auto b = store.FindOrCreate(Sha256Hex("code-b"), "Bea");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->id, b->id);
    EXPECT_EQ(store.FindOrCreate(Sha256Hex("code-a"), hostile)->id, a->id);
    EXPECT_EQ(store.IdsByName(hostile), std::vector<std::int64_t>{a->id});
    EXPECT_EQ(store.AccountCount(), 2);
    // A new name for the same code renames the account.
    EXPECT_EQ(store.FindOrCreate(Sha256Hex("code-b"), "Beatrice")->name, "Beatrice");
    EXPECT_TRUE(store.IdsByName("Bea").empty());

    EXPECT_EQ(store.BlockByHash(Sha256Hex("code-b")), 1);
    EXPECT_EQ(store.BlockByName(hostile), 1);
    EXPECT_EQ(store.BlockByName("nobody"), 0);
    EXPECT_TRUE(store.Load(a->id)->blocked);

    // A block from another process (`longshot-server block`) while the master changes the
    // account waits for that change and is kept.
    auto c = store.FindOrCreate(Sha256Hex("code-c"), "Cid");
    ASSERT_TRUE(c);
    AccountStore other(rules, clock);
    ASSERT_EQ(other.Open(file), "");
    std::future<int> block;
    ASSERT_TRUE(store.Modify(c->id, [&](Account& account) {
        block =
            std::async(std::launch::async, [&] { return other.BlockByHash(Sha256Hex("code-c")); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        account.usd += 1;
        return true;
    }));
    EXPECT_EQ(block.get(), 1);
    EXPECT_TRUE(store.Load(c->id)->blocked);
    EXPECT_EQ(store.FindOrCreate(Sha256Hex("code-c"), "Cid2")->name, "Cid2");
    EXPECT_TRUE(store.Load(c->id)->blocked);

    BattleResult result;
    result.accountId = b->id;
    result.money = 250;
    store.ApplyBattleResult(result);
    result.accountId = 999;  // no such account: nothing recorded
    store.ApplyBattleResult(result);
    store.Close();
    EXPECT_EQ(CountRows(file, "accounts"), 3);
    EXPECT_EQ(CountRows(file, "battles"), 1);
}

// Each call starts with an empty datagram, so an empty result means that nothing was due in that
// tick.
std::vector<std::uint8_t> Tick(ReliablePeer& peer) {
    std::vector<std::uint8_t> datagram;
    peer.AppendPending(datagram);
    return datagram;
}

// The buffer starts zeroed and stays so if no complete frame is decoded. The message id is at
// bytes 2 to 5, so byte 5 is enough to read small ids.
WakeFrameBuffer FrameBuffer(const std::vector<std::uint8_t>& frame) {
    WakeFrameBuffer buffer{};
    WAKERx decoder;
    decoder.DataReceived(frame, [&](const WakeFrameBuffer& b) { buffer = b; });
    return buffer;
}

TEST(ReliablePeer, NumbersRepeatsOnTheClientsScheduleAndScreensRepeats) {
    ReliablePeer peer;
    const std::uint8_t payload[] = {7};
    const auto first = peer.MakeReliable(20, payload);
    EXPECT_EQ(FrameBuffer(first)[5], 1) << "ids start at 1";
    EXPECT_EQ(Tick(peer), first) << "in the first tick";
    EXPECT_TRUE(Tick(peer).empty()) << "not in the second";
    EXPECT_EQ(Tick(peer), first) << "then in every tick";
    peer.Acknowledge(1);
    EXPECT_TRUE(Tick(peer).empty());

    // The last argument says that the caller sends the frame itself, which uses up the first tick;
    // the second tick then repeats it.
    const auto sent = peer.MakeReliable(15, payload, false, true);
    EXPECT_TRUE(Tick(peer).empty()) << "sent at once: its first tick has passed";
    EXPECT_EQ(Tick(peer), sent);
    const auto newer = peer.MakeReliable(15, payload, true);
    EXPECT_EQ(peer.PendingCount(), 1u) << "a record of the same code replaces the older one";
    // The replacement takes a new id: 1 was acknowledged, 2 was the older record, so this one is
    // 3.
    EXPECT_EQ(FrameBuffer(newer)[5], 3);
    // With the record still pending, 101 messages are offered, and the queue has to stop at its
    // limit.
    for (int i = 0; i < 100; ++i) peer.MakeReliable(9, payload);
    EXPECT_EQ(peer.PendingCount(), ReliablePeer::kMaxPending);

    // Incoming: 1, 2, 2, 1 -> new, new, repeat, repeat; each acknowledged with its own id.
    ReliablePeer receiver;
    const std::uint8_t one[] = {0, 0, 0, 1}, two[] = {0, 0, 0, 2};
    std::vector<std::uint8_t> ack;
    // Braced initializers are evaluated from left to right, so the four frames arrive in the order
    // written.
    const bool results[] = {receiver.AcceptIncoming(FrameBuffer(WAKETx::Frame(32, one)), ack),
                            receiver.AcceptIncoming(FrameBuffer(WAKETx::Frame(32, two)), ack),
                            receiver.AcceptIncoming(FrameBuffer(WAKETx::Frame(32, two)), ack),
                            receiver.AcceptIncoming(FrameBuffer(WAKETx::Frame(32, one)), ack)};
    EXPECT_TRUE(results[0] && results[1]);
    EXPECT_FALSE(results[2] || results[3]);
    // Only the last frame's acknowledgement is left, so each call replaces ack and does not add to
    // it; a repeat is still acknowledged, as the sender may have missed the first answer.
    EXPECT_EQ(ack, WAKETx::Frame(4, one));
    EXPECT_FALSE(receiver.AcceptIncoming(FrameBuffer(WAKETx::Frame(32, {})), ack));
    EXPECT_TRUE(ack.empty()) << "a frame too short for an id gets no acknowledgement";
}

}  // namespace
}  // namespace longshot::server
