#pragma once
// WAKE encoder: turns one unencoded message (address, command code, N, N data bytes) into one
// stuffed frame with its CRC-8. Made fresh for every outgoing message, on whichever thread builds
// it; never shared.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "ClientLibrary/WakeBytes.h"
#include "ClientLibrary/WakeCrc8.h"

namespace longshot {

class WAKETx {
public:
    static constexpr std::uint8_t FEND = wake::FEND;
    static constexpr std::uint8_t FESC = wake::FESC;
    static constexpr std::uint8_t TFEND = wake::TFEND;
    static constexpr std::uint8_t TFESC = wake::TFESC;

    std::array<std::uint8_t, 1024> wTxBuf;  // the stuffed frame; left uninitialised on purpose
    int txN = 0;                            // index of the CRC position in the message: N + 3
    int txNstuff = 0;                       // bytes written to wTxBuf so far
    int wTxCnt = 0;                         // index of the next message byte to encode
    std::uint8_t crc8Tx = kWakeCrc8Init;
    static constexpr const WakeCrc8Table& crc8Table = kWakeCrc8Table;

    WAKETx() {}

    // Encodes `wakeBuffer` (N + 3 bytes: address, code, N, data) and returns exactly the frame.
    // A message shorter than its own N + 3 gives an empty result: nothing is read past its end.
    std::vector<std::uint8_t> DataTxPreparation(std::span<const std::uint8_t> wakeBuffer);

    // The same without an allocation: the frame stays in wTxBuf and the view is valid while this
    // encoder lives and is not reused.
    std::span<const std::uint8_t> Encode(std::span<const std::uint8_t> wakeBuffer);

    void Crc8Tx(std::uint8_t crc_add) { crc8Tx = crc8Table[crc8Tx ^ crc_add]; }

    // One frame with address 0 from a command code and its data; empty when data exceeds 255.
    static std::vector<std::uint8_t> Frame(std::uint8_t code, std::span<const std::uint8_t> data);

private:
    void PutStuffed(std::uint8_t b);
};

}  // namespace longshot
