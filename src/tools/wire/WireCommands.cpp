/*
 * Turns a command into a printable frame and a datagram into printable lines, leaving framing to
 * WAKETx and WAKERx and hex to HexText.
 */
#include "tools/wire/WireCommands.h"

#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WAKETx.h"
#include "tools/wire/HexText.h"

namespace longshot::wire {

std::optional<std::string> EncodeLine(std::uint8_t code, std::span<const std::uint8_t> data) {
    if (data.size() > 255) return std::nullopt;
    return FormatHexSpaced(WAKETx::Frame(code, data));
}

std::vector<std::string> DecodeLines(std::span<const std::uint8_t> datagram) {
    std::vector<std::string> lines;
    // A new decoder for each call, so an unfinished frame cannot run on into the next datagram.
    WAKERx rx;
    rx.DataReceived(datagram, [&lines](const WakeFrameBuffer& frame) {
        const std::size_t n = frame[1];  // at most 254: the decoder refuses what will not fit
        lines.push_back("code=" + std::to_string(frame[0]) + " n=" + std::to_string(n) +
                        " data=" + FormatHexPacked(std::span(frame).subspan(2, n)));
    });
    return lines;
}

}  // namespace longshot::wire
