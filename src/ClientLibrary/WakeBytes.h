#pragma once
// The special bytes of WAKE framing, shared by the encoder and the decoder.
#include <cstdint>

namespace longshot::wake {

inline constexpr std::uint8_t FEND = 0xC0;   // frame end / frame start, never escaped
inline constexpr std::uint8_t FESC = 0xDB;   // escape
inline constexpr std::uint8_t TFEND = 0xDC;  // after FESC: a data byte 0xC0
inline constexpr std::uint8_t TFESC = 0xDD;  // after FESC: a data byte 0xDB

}  // namespace longshot::wake
