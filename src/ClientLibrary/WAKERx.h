#pragma once
// WAKE decoder: scans one received datagram, recovers every frame in it, checks each CRC and hands
// every good frame, in order of arrival, to the command parser of its Client, or to a sink of the
// caller's (the wire tool and the reference server bring their own), before it reads the next byte.
//
// Made fresh for each datagram (its 256-byte frame buffer starts zeroed) and dropped after it; it
// lives on the stack of whoever received the datagram and is never shared between threads.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "ClientLibrary/WakeBytes.h"
#include "ClientLibrary/WakeCrc8.h"

namespace longshot {

class Client;

// Byte 0 the command code, byte 1 N, bytes 2 .. N+1 the data; the CRC is not stored. Bytes past
// N+1 hold what an earlier frame of the same datagram left there, or zero.
using WakeFrameBuffer = std::array<std::uint8_t, 256>;

// What became of one datagram, for the named counters of whoever owns the decoder.
struct WakeDecodeResult {
    int goodFrames = 0;     // frames handed to the sink
    int badCrcFrames = 0;   // complete frames whose CRC did not match
    int cutFrames = 0;      // frames cut short by a new FEND or by the end of the datagram
    bool overflow = false;  // a frame declared N = 255, which the buffer cannot hold: rest dropped
    bool stopped = false;   // the sink ended the handling of this datagram
};

class WAKERx {
public:
    static constexpr std::uint8_t FEND = wake::FEND;
    static constexpr std::uint8_t FESC = wake::FESC;
    static constexpr std::uint8_t TFEND = wake::TFEND;
    static constexpr std::uint8_t TFESC = wake::TFESC;

    WakeFrameBuffer wRxBuf{};  // zeroed for each datagram
    int wRxCnt = 0;            // unstuffed bytes seen since the last FEND
    int rxN = 255;             // count at which the CRC byte arrives: N + 2 once N is known
    std::uint8_t crc8Rx = kWakeCrc8Init;
    bool flWRxFESC = false;    // the previous byte was FESC
    Client* client = nullptr;  // whose state the parsed frames update; none for sink-only use
    static constexpr const WakeCrc8Table& crc8Table = kWakeCrc8Table;

    WAKERx() = default;
    // `type` is what the receive path has always passed (0); it has no effect.
    explicit WAKERx(int type) { (void)type; }
    WAKERx(int type, Client& _client) : client(&_client) { (void)type; }

    // Feeds one datagram through the decoder and hands each good frame to
    // WAKECmd().WAKEParse(wRxBuf, *client); without a client it only decodes.
    WakeDecodeResult DataReceived(std::span<const std::uint8_t> wakeBuffer);
    // Feeds every byte of one datagram through the decoder. `sink(const WakeFrameBuffer&)` is
    // called for each good frame on this thread; it may return bool, false ending the handling of
    // the rest of the datagram (a frame too short for what its reader needs).
    template <typename Sink>
    WakeDecodeResult DataReceived(std::span<const std::uint8_t> wakeBuffer, Sink&& sink);

    void Crc8Rx(std::uint8_t crc_add) { crc8Rx = crc8Table[crc8Rx ^ crc_add]; }

private:
    bool started_ = false;  // a FEND has been seen in this datagram
};

template <typename Sink>
WakeDecodeResult WAKERx::DataReceived(std::span<const std::uint8_t> wakeBuffer, Sink&& sink) {
    // The state lives in locals while bytes are fed: stores into the byte buffer could alias the
    // fields and would force them through memory at every byte. The fields are brought up to
    // date before the sink runs and at the end.
    int cnt = wRxCnt;
    int n = rxN;
    std::uint8_t crc = crc8Rx;
    bool escaped = flWRxFESC;
    bool started = started_;
    std::uint8_t* const buffer = wRxBuf.data();
    WakeDecodeResult result;
    auto save = [&] {
        wRxCnt = cnt;
        rxN = n;
        crc8Rx = crc;
        flWRxFESC = escaped;
        started_ = started;
    };
    auto pending = [&] { return started && cnt > 0 && cnt <= n; };

    const std::uint8_t* in = wakeBuffer.data();
    const std::uint8_t* const end = in + wakeBuffer.size();
    while (in != end) {
        if (cnt >= 2 && cnt < n && started && !escaped) {
            // Data bytes of a frame whose N is known: the common case, in a tight loop that
            // leaves at the first special byte or at the CRC position.
            const std::ptrdiff_t room = std::min<std::ptrdiff_t>(end - in, n - cnt);
            const std::uint8_t* const stop = in + room;
            while (in != stop) {
                const std::uint8_t d = *in;
                if (d == FEND || d == FESC) break;
                crc = crc8Table[crc ^ d];
                buffer[cnt++] = d;
                ++in;
            }
            if (in == end) break;
        }
        std::uint8_t b = *in++;
        if (b == FEND) {
            if (pending()) ++result.cutFrames;
            started = true;
            cnt = 0;
            crc = crc8Table[kWakeCrc8Init ^ FEND];
            escaped = false;
            n = 255;
            continue;
        }
        if (!started) continue;  // nothing before the first FEND of a datagram is a frame
        if (b == FESC) {
            escaped = true;
            continue;
        }
        if (escaped) [[unlikely]] {
            if (b == TFEND) {
                b = FEND;
            } else if (b == TFESC) {
                b = FESC;
            }
            escaped = false;
        }
        if (cnt == 1) [[unlikely]] {
            // N + 2 positions must fit the 256-byte buffer, so N = 255 never can: this check
            // stands where the frame would otherwise run off the end of wRxBuf.
            if (b == 255) {
                result.overflow = true;
                started = false;
                save();
                return result;
            }
            n = b + 2;
        }
        if (cnt < n) {
            crc = crc8Table[crc ^ b];
            buffer[cnt] = b;
        } else if (cnt == n) [[unlikely]] {
            if (b == crc) {
                ++result.goodFrames;
                ++cnt;
                save();
                if constexpr (std::is_same_v<std::invoke_result_t<Sink&, const WakeFrameBuffer&>,
                                             bool>) {
                    if (!sink(static_cast<const WakeFrameBuffer&>(wRxBuf))) {
                        result.stopped = true;
                        return result;
                    }
                } else {
                    sink(static_cast<const WakeFrameBuffer&>(wRxBuf));
                }
                continue;
            }
            ++result.badCrcFrames;
        }
        ++cnt;
    }
    if (pending()) ++result.cutFrames;
    save();
    return result;
}

}  // namespace longshot
