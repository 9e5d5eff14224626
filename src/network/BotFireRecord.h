#pragma once
// A bot's shot as the game server relays it (code 23, reliable): frame-buffer bytes 6..127, the
// data after the message id, at bytes 0..121 of a 128-byte record.
#include <array>
#include <cstddef>
#include <cstdint>

#include "ClientLibrary/WireCatalogue.h"

namespace longshot {

inline constexpr std::size_t kBotFireRecordSize = wire::bot_fire::kRecordSize;
using BotFireBytes = std::array<std::uint8_t, kBotFireRecordSize>;

struct BotFireRecord {
    BotFireBytes bytes{};
    int firePosition = 0;    // soldier index of the shooting bot
    int targetPosition = 0;  // soldier index aimed at
    int hit = 0;             // 0: a miss

    static BotFireRecord Read(const BotFireBytes& record) {
        namespace layout = wire::bot_fire;
        const wire::Reader in(record);
        return {record, static_cast<int>(in.U(layout::firePosition)),
                static_cast<int>(in.U(layout::targetPosition)),
                static_cast<int>(in.U(layout::hit))};
    }
};

}  // namespace longshot
