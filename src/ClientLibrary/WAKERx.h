#pragma once
// WAKE decoder: scans one received datagram, recovers every frame in it, checks each CRC and hands
// every good frame, in order of arrival, to a sink before it reads the next byte. The Client's
// sink is the command parser; the wire tool and the reference server bring their own.
//
// Made fresh for each datagram (its 256-byte frame buffer starts zeroed) and dropped after it; it
// lives on the stack of whoever received the datagram and is never shared between threads.
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "ClientLibrary/WakeBytes.h"
#include "ClientLibrary/WakeCrc8.h"

namespace longshot {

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
    static constexpr const WakeCrc8Table& crc8Table = kWakeCrc8Table;

    WAKERx() = default;
    // `type` is what the receive path has always passed (0); it has no effect.
    explicit WAKERx(int type) { (void)type; }

    // Feeds every byte of one datagram through the decoder. `sink(const WakeFrameBuffer&)` is
    // called for each good frame on this thread; it may return bool, false ending the handling of
    // the rest of the datagram (a frame too short for what its reader needs).
    template <typename Sink>
    WakeDecodeResult DataReceived(std::span<const std::uint8_t> wakeBuffer, Sink&& sink);

    void Crc8Rx(std::uint8_t crc_add) { crc8Rx = crc8Table[crc8Rx ^ crc_add]; }

private:
    bool started_ = false;  // a FEND has been seen in this datagram
    bool framePending() const { return started_ && wRxCnt > 0 && wRxCnt <= rxN; }
};

template <typename Sink>
WakeDecodeResult WAKERx::DataReceived(std::span<const std::uint8_t> wakeBuffer, Sink&& sink) {
    WakeDecodeResult result;
    for (std::uint8_t b : wakeBuffer) {
        if (b == FEND) {
            if (framePending()) ++result.cutFrames;
            started_ = true;
            wRxCnt = 0;
            crc8Rx = kWakeCrc8Init;
            Crc8Rx(FEND);
            flWRxFESC = false;
            rxN = 255;
            continue;
        }
        if (!started_) continue;  // nothing before the first FEND of a datagram is a frame
        if (b == FESC) {
            flWRxFESC = true;
            continue;
        }
        if (flWRxFESC) {
            if (b == TFEND) {
                b = FEND;
            } else if (b == TFESC) {
                b = FESC;
            }
            flWRxFESC = false;
        }
        if (wRxCnt == 1) {
            // N + 2 data positions must fit the 256-byte buffer, so N = 255 never can: this
            // check stands where the frame would otherwise run off the end of wRxBuf.
            if (b == 255) {
                result.overflow = true;
                started_ = false;
                return result;
            }
            rxN = b + 2;
        }
        if (wRxCnt < rxN) {
            Crc8Rx(b);
            wRxBuf[wRxCnt] = b;
        } else if (wRxCnt == rxN) {
            if (b == crc8Rx) {
                ++result.goodFrames;
                if constexpr (std::is_same_v<std::invoke_result_t<Sink&, const WakeFrameBuffer&>,
                                             bool>) {
                    if (!sink(static_cast<const WakeFrameBuffer&>(wRxBuf))) {
                        result.stopped = true;
                        ++wRxCnt;
                        return result;
                    }
                } else {
                    sink(static_cast<const WakeFrameBuffer&>(wRxBuf));
                }
            } else {
                ++result.badCrcFrames;
            }
        }
        ++wRxCnt;
    }
    if (framePending()) ++result.cutFrames;
    return result;
}

}  // namespace longshot
