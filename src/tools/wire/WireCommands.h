#pragma once
// What longshot-wire prints, kept apart from its command line so that tests can call it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace longshot::wire {

// The frame (address 0) of `code` with `data`, as spaced lower-case hex; none when the data does
// not fit the one-byte N (more than 255 bytes).
std::optional<std::string> EncodeLine(std::uint8_t code, std::span<const std::uint8_t> data);

// One line per good frame of one datagram, in order: "code=<decimal> n=<decimal> data=<hex>".
std::vector<std::string> DecodeLines(std::span<const std::uint8_t> datagram);

}  // namespace longshot::wire
