// A battle context through its bytes: what is written reads back whole, and a damaged header is
// refused with a message, never read past.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/recording/BattleContext.h"
#include "app/recording/RecordBytes.h"

namespace longshot::recording {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = BattleContext::SettingValue::Kind;

// Sets only the key and the kind. The caller fills the one value field that the kind uses and
// leaves the others at their defaults, because Fields compares all of them after the round trip.
BattleContext::SettingValue Setting(std::string key, Kind kind) {
    BattleContext::SettingValue setting;
    setting.key = std::move(key);
    setting.kind = kind;
    return setting;
}

// One value of every kind, the balances and two of the bundle's files.
BattleContext SampleContext() {
    BattleContext context;
    context.balances.assign(128, 0);
    // Multiplying by 7 and keeping the low byte gives 128 different values (index 37 gives 259,
    // stored as 3), so a shifted or swapped byte shows up in the comparison.
    for (std::size_t i = 0; i < context.balances.size(); ++i)
        context.balances[i] = static_cast<std::uint8_t>(i * 7);
    context.settings.push_back(Setting("hitsCount0", Kind::Absent));
    auto hits = Setting("hitsCount1", Kind::Int);
    // Below the 32-bit minimum of -2147483648: a path that narrowed the value to 32 bits would
    // bring back 1294967296 instead.
    hits.i = -3000000000LL;
    context.settings.push_back(hits);
    auto mouse = Setting("mouse-sensitivity", Kind::Float);
    // 2.5 is exact in binary, so the read value can be compared with plain equality.
    mouse.f = 2.5;
    context.settings.push_back(mouse);
    auto text = Setting("a-text", Kind::Text);
    // Seven letters but fourteen bytes in UTF-8, so a length counted in letters would cut the text
    // in half.
    text.text = "Снайпер";
    context.settings.push_back(text);
    context.bundleVersion = 64216;
    context.bundleHash = std::string(64, 'a');
    context.content.push_back({"2_6.json", Bytes{'{', '}'}});
    // An empty file still needs its record: the name and a length of zero must come back, not be
    // dropped.
    context.content.push_back({"LevelXP.json", Bytes{}});
    return context;
}

Bytes Written(const BattleContext& context) {
    Bytes bytes;
    ByteWriter out(bytes);
    WriteBattleContext(context, out);
    return bytes;
}

// The tuple holds references into `s`, so it must be compared while the setting is still alive.
auto Fields(const BattleContext::SettingValue& s) { return std::tie(s.key, s.kind, s.i, s.f, s.text); }

// The size checks are fatal because the loops index both sides by the length of one. A fatal
// failure here leaves only this helper; the calling test goes on.
void ExpectSame(const BattleContext& read, const BattleContext& written) {
    EXPECT_EQ(read.balances, written.balances);
    ASSERT_EQ(read.settings.size(), written.settings.size());
    for (std::size_t i = 0; i < read.settings.size(); ++i)
        EXPECT_TRUE(Fields(read.settings[i]) == Fields(written.settings[i])) << written.settings[i].key;
    EXPECT_EQ(read.bundleVersion, written.bundleVersion);
    EXPECT_EQ(read.bundleHash, written.bundleHash);
    ASSERT_EQ(read.content.size(), written.content.size());
    for (std::size_t i = 0; i < read.content.size(); ++i) {
        EXPECT_EQ(read.content[i].name, written.content[i].name);
        EXPECT_EQ(read.content[i].bytes, written.content[i].bytes) << written.content[i].name;
    }
}

TEST(BattleContextBytes, ReadsBackWhatWasWrittenAndStopsAtItsEnd) {
    const BattleContext context = SampleContext();
    Bytes bytes = Written(context);
    bytes.push_back(0xEE);  // the recording's next record
    ByteReader in(bytes);
    BattleContext read;
    std::string error;
    ASSERT_TRUE(ReadBattleContext(in, read, error)) << error;
    ExpectSame(read, context);
    // Exactly the extra byte is left, so the reader finds the end of the context from its own
    // counts and lengths, not from the end of the buffer.
    EXPECT_EQ(in.remaining(), 1u);

    // A battle with nothing settled (no controller, no bundle) reads back as nothing.
    const Bytes empty = Written(BattleContext{});
    ByteReader emptyIn(empty);
    // `read` still holds the sample from above, so this also checks that reading replaces the old
    // settings and content rather than adding to them.
    ASSERT_TRUE(ReadBattleContext(emptyIn, read, error)) << error;
    ExpectSame(read, BattleContext{});
    EXPECT_TRUE(emptyIn.atEnd());
}

// Tries every proper prefix, from no bytes to one byte short. The sample ends with the zero length
// of an empty file, so the last cuts fall inside that length and must be noticed too.
TEST(BattleContextBytes, EveryHeaderCutShortIsRefused) {
    const Bytes whole = Written(SampleContext());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // A copy of exactly this length, so a read past it is one past the allocation.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        ByteReader in(cut);
        BattleContext read;
        std::string error;
        EXPECT_FALSE(ReadBattleContext(in, read, error)) << "cut at " << length;
        EXPECT_FALSE(error.empty()) << "cut at " << length;
    }
}

// The context's layout written by hand, so one part at a time can be damaged.
struct RawContext {
    // Each part is a replaceable writer whose default is valid. Bytes and Text put a 32-bit length
    // before their data, which is why some cases below write that length by hand.
    std::function<void(ByteWriter&)> balances = [](ByteWriter& out) { out.Bytes(Bytes(128, 1)); };
    std::function<void(ByteWriter&)> settings = [](ByteWriter& out) {
        out.U32(1);
        out.Text("hitsCount2");
        // Kind 1 is followed by a 64-bit integer, kind 2 by a double, and kind 0 by no value at
        // all.
        out.U8(1);
        out.I64(4);
    };
    std::function<void(ByteWriter&)> bundle = [](ByteWriter& out) {
        out.I32(7);
        out.Text(std::string(64, 'f'));
    };
    std::function<void(ByteWriter&)> content = [](ByteWriter& out) {
        out.U32(1);
        out.Text("skills.json");
        out.Bytes(Bytes{'{', '}'});
    };

    // The order of these calls is the layout itself: the parts carry no tags, so the reader knows
    // them only by position.
    Bytes Write() const {
        Bytes bytes;
        ByteWriter out(bytes);
        balances(out);
        settings(out);
        bundle(out);
        content(out);
        return bytes;
    }
};

// `damage` swaps one or more writers of a fresh RawContext.
struct DamagedCase {
    const char* what;
    std::function<void(RawContext&)> damage;
    const char* error;  // a part of the message
};

TEST(BattleContextBytes, DamagedHeadersAreRefusedSayingWhat) {
    {
        // The undamaged layout must be accepted first; otherwise the refusals below could come
        // from a mistake in the handwritten bytes and not from the damage.
        const Bytes intact = RawContext{}.Write();
        ByteReader in(intact);
        BattleContext read;
        std::string error;
        ASSERT_TRUE(ReadBattleContext(in, read, error)) << "the undamaged layout: " << error;
    }
    const std::vector<DamagedCase> cases = {
        {"balances of another size",
         [](RawContext& raw) { raw.balances = [](ByteWriter& out) { out.Bytes(Bytes(5, 0)); }; },
         "balances are 5 bytes, not 128"},
        {"a balances length past the end",
         [](RawContext& raw) {
             raw.balances = [](ByteWriter& out) { out.U32(128); };
             // The later parts are emptied because their bytes would otherwise be taken for the
             // missing balances.
             raw.settings = raw.bundle = raw.content = [](ByteWriter&) {};
         },
         "balances are cut short"},
        {"a setting of a kind none has",
         [](RawContext& raw) {
             raw.settings = [](ByteWriter& out) {
                 out.U32(1);
                 out.Text("hitsCount2");
                 out.U8(9);
                 out.I64(4);
             };
         },
         "\"hitsCount2\" is of kind 9"},
        {"a setting's value missing",
         [](RawContext& raw) {
             raw.settings = [](ByteWriter& out) {
                 out.U32(1);
                 out.Text("mouse-sensitivity");
                 out.U8(2);
                 out.U32(0);  // half a double
             };
             // With the bundle part left in place, its 4-byte version would supply the other half
             // of the double, and the value would no longer be cut short.
             raw.bundle = raw.content = [](ByteWriter&) {};
         },
         "\"mouse-sensitivity\" is cut short"},
        {"a count of settings no battle has",
         [](RawContext& raw) { raw.settings = [](ByteWriter& out) { out.U32(0xFFFFFFF0u); }; },
         "claims 4294967280 settings"},
        {"a setting twice",
         [](RawContext& raw) {
             raw.settings = [](ByteWriter& out) {
                 out.U32(2);
                 for (int i = 0; i < 2; ++i) {
                     out.Text("hitsCount2");
                     // Kind 0 has no value, so the second key follows at once.
                     out.U8(0);
                 }
             };
         },
         "\"hitsCount2\" twice"},
        {"a key length past the end",
         [](RawContext& raw) {
             raw.settings = [](ByteWriter& out) {
                 out.U32(1);
                 out.U32(1000);
                 out.U8('h');
             };
             raw.bundle = raw.content = [](ByteWriter&) {};
         },
         "settings are cut short"},
        {"a hash longer than a digest",
         [](RawContext& raw) {
             raw.bundle = [](ByteWriter& out) {
                 out.I32(7);
                 // One character more than the 64 of the valid hash.
                 out.Text(std::string(65, 'f'));
             };
         },
         "version or hash"},
        {"more content records than the bundle has files",
         [](RawContext& raw) { raw.content = [](ByteWriter& out) { out.U32(1000); }; },
         "claims 1000 content records"},
        {"a content length past the end",
         [](RawContext& raw) {
             raw.content = [](ByteWriter& out) {
                 out.U32(1);
                 out.Text("skills.json");
                 // Content is the last part, so only one byte stands behind the claimed million
                 // and nothing else needs emptying.
                 out.U32(1000000);
                 out.U8('{');
             };
         },
         "content is cut short"},
        {"a content record that is no file of the bundle",
         [](RawContext& raw) {
             raw.content = [](ByteWriter& out) {
                 out.U32(1);
                 // The record is otherwise the default one, so only the path in front of the name
                 // can cause the refusal.
                 out.Text("../skills.json");
                 out.Bytes(Bytes{'{', '}'});
             };
         },
         "\"../skills.json\" is no file of the bundle"},
        {"a content record twice",
         [](RawContext& raw) {
             raw.content = [](ByteWriter& out) {
                 out.U32(2);
                 for (int i = 0; i < 2; ++i) {
                     out.Text("skills.json");
                     out.Bytes(Bytes{'{', '}'});
                 }
             };
         },
         "\"skills.json\" twice"},
    };
    for (const DamagedCase& c : cases) {
        // Built anew for each case, so one case's damage does not carry over into the next.
        RawContext raw;
        c.damage(raw);
        const Bytes bytes = raw.Write();
        ByteReader in(bytes);
        // Starts out filled so that a partial write can be seen: the sample has four settings and
        // no case writes more than two, so a reader that stored settings as it went would change
        // the count.
        BattleContext read = SampleContext();
        std::string error;
        EXPECT_FALSE(ReadBattleContext(in, read, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(read.settings.size() == SampleContext().settings.size())
            << c.what << ": a refused header leaves the context as it was";
    }
}

}  // namespace
}  // namespace longshot::recording
