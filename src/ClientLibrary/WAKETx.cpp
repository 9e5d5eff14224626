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
    wTxCnt = 0;
    crc8Tx = kWakeCrc8Init;
    wTxBuf[0] = FEND;
    Crc8Tx(FEND);
    txNstuff = 1;
    // Address 0 is neither sent nor summed; every message of this system has address 0.
    if (wakeBuffer[0] == 0) wTxCnt = 1;
    // The largest frame, 1 + 2 * 259 = 519 bytes, fits the 1024-byte work buffer.
    for (; wTxCnt < txN; ++wTxCnt) {
        const std::uint8_t b = wakeBuffer[wTxCnt];
        Crc8Tx(b);
        PutStuffed(b);
    }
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
