#include "ClientLibrary/WAKETx.h"

#include <algorithm>

namespace longshot {

void WAKETx::PutStuffed(std::uint8_t b) {
    if (b == FEND) {
        wTxBuf[txNstuff++] = FESC;
        wTxBuf[txNstuff++] = TFEND;
    } else if (b == FESC) {
        wTxBuf[txNstuff++] = FESC;
        wTxBuf[txNstuff++] = TFESC;
    } else {
        wTxBuf[txNstuff++] = b;
    }
}

std::span<const std::uint8_t> WAKETx::Encode(std::span<const std::uint8_t> wakeBuffer) {
    txNstuff = 0;
    if (wakeBuffer.size() < 3) return {};
    const int n = wakeBuffer[2];
    if (wakeBuffer.size() < static_cast<std::size_t>(n) + 3) return {};

    txN = n + 3;
    // Address 0 is neither sent nor summed; every message of this system has address 0.
    wTxCnt = wakeBuffer[0] == 0 ? 1 : 0;
    wTxBuf[0] = FEND;
    // The loop keeps the CRC and the write position in locals: stores into the byte buffer
    // could alias the fields and would force them through memory at every byte.
    std::uint8_t crc = crc8Table[kWakeCrc8Init ^ FEND];
    std::uint8_t* out = wTxBuf.data() + 1;
    const std::uint8_t* in = wakeBuffer.data() + wTxCnt;
    const std::uint8_t* const end = wakeBuffer.data() + txN;
    // The largest frame, 1 + 2 * 259 = 519 bytes, fits the 1024-byte work buffer.
    for (; in != end; ++in) {
        const std::uint8_t b = *in;
        crc = crc8Table[crc ^ b];
        if (b == FEND || b == FESC) [[unlikely]] {
            *out++ = FESC;
            *out++ = b == FEND ? TFEND : TFESC;
        } else {
            *out++ = b;
        }
    }
    crc8Tx = crc;
    wTxCnt = txN;
    txNstuff = static_cast<int>(out - wTxBuf.data());
    PutStuffed(crc8Tx);
    ++wTxCnt;
    return {wTxBuf.data(), static_cast<std::size_t>(txNstuff)};
}

std::vector<std::uint8_t> WAKETx::DataTxPreparation(std::span<const std::uint8_t> wakeBuffer) {
    const auto frame = Encode(wakeBuffer);
    return {frame.begin(), frame.end()};
}

std::vector<std::uint8_t> WAKETx::Frame(std::uint8_t code, std::span<const std::uint8_t> data) {
    if (data.size() > 255) return {};
    std::array<std::uint8_t, 258> message{};
    message[0] = 0;
    message[1] = code;
    message[2] = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), message.begin() + 3);
    WAKETx tx;
    return tx.DataTxPreparation({message.data(), data.size() + 3});
}

}  // namespace longshot
