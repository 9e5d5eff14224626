#pragma once
// What a battle reads that was settled before it began: the player's balances record, the
// settings the battle scene reads, and the content bundle's records it reads with the bundle's
// version and hash. Captured at the match found, kept in a recording's header, and installed into
// a fresh engine for a replay, so a replay needs neither the player's settings nor their cache.
#include "app/recording/RecordBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace longshot {
class Engine;
}

namespace longshot::recording {

// What a battle reads that was settled before it began. Kept in a recording's header, so a
// replay needs neither the player's settings nor their content cache.
struct BattleContext {
    std::vector<std::uint8_t> balances;   // the balances record's bytes as the master sent them (may be empty)
    // The settings the battle reads (PlayerPrefs keys such as "hitsCount"), each with its kind
    // and value as stored, or marked absent.
    struct SettingValue { std::string key; enum class Kind : std::uint8_t { Absent, Int, Float, Text } kind; std::int64_t i = 0; double f = 0; std::string text; };
    std::vector<SettingValue> settings;
    std::int32_t bundleVersion = 0;
    std::string bundleHash;               // hex SHA-256 of the bundle the content came from
    struct ContentRecord { std::string name; std::vector<std::uint8_t> bytes; };
    std::vector<ContentRecord> content;   // the bundle's records the battle reads, as stored in it
};
// On the main thread at the match found, before the battle scene loads.
BattleContext CaptureBattleContext(Engine& engine);
void WriteBattleContext(const BattleContext& context, ByteWriter& out);
// False (with `error` saying what) on anything malformed; never reads past the end.
bool ReadBattleContext(ByteReader& in, BattleContext& context, std::string& error);
// For a replay, into a fresh engine on the scratch data directory: the settings into PlayerPrefs
// and the content where the battle reads it, as the menu would have left them; false with
// `error` when the content cannot be installed.
bool InstallBattleContext(Engine& engine, const BattleContext& context, std::string& error);

}  // namespace longshot::recording
