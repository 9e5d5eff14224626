#pragma once
// Another player's shot as the game server relays it (code 17, reliable): the first 128 bytes of
// the frame buffer, kept whole for the effects that draw it (the start-animation record).
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/math/Vector3.h"

namespace longshot {

inline constexpr std::size_t kFireRelayRecordSize = 128;
using FireRelayBytes = std::array<std::uint8_t, kFireRelayRecordSize>;

struct FireRelayRecord {
    FireRelayBytes bytes{};
    int commandCode = 0;  // 17
    int length = 0;       // N, the frame's data length
    std::uint32_t messageId = 0;
    int firePosition = 0;     // soldier index of the shooter
    int targetPosition = 0;   // soldier index aimed at
    int hit = 0;              // 0: no soldier was struck
    Vector3 impactPoint{};    // (0, 0, 0): the shot struck nothing within range
    Vector3 shotDirection{};  // the shooter's camera Euler angles, degrees

    static FireRelayRecord Read(const FireRelayBytes& record);
};

}  // namespace longshot
