#include "ClientLibrary/WAKECmd.h"

#include "ClientLibrary/BotFireLayout.h"
#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/FireRelayLayout.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/MessageId.h"
#include "ClientLibrary/WAKERUDP.h"
#include "platform/log/Log.h"
#include "platform/net/MonotonicClock.h"

namespace longshot {

using namespace wake_code;

namespace {

// The auth answer's version text runs from byte 12 for L bytes: L above 244 leaves the buffer.
constexpr int kAuthVersionLengthAt = 11;
constexpr int kAuthVersionMaxLength = 255 - kAuthVersionLengthAt;
// The match-found frame's last field, the fire-sound levels, ends at byte 118.
constexpr int kMatchFoundMinLength = 117;

// A frame whose N leaves out fields its reader takes would be read from what an earlier frame
// left in the buffer.
bool Holds(const WakeFrameBuffer& f, std::size_t minLength) { return f[1] >= minLength; }

bool Acknowledge(const WakeFrameBuffer& f, Client& client) {
    return WAKERUDP::CheckAndSendRUDP(client, f[2], f[3], f[4], f[5]);
}

std::int32_t MillisecondsSince(float start) {
    // An answer to a probe never sent (start 0 after weeks of uptime) must not overflow the
    // conversion, which is undefined outside the int32 range.
    const double ms = (static_cast<double>(net::MonotonicClock::Seconds()) - start) * 1000.0;
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(ms, kLowest, kHighest));
}

}  // namespace

bool WAKECmd::WAKEParse(const WakeFrameBuffer& wRxBuf, Client& _client) {
    const std::uint8_t code = wRxBuf[0];
    if (code == kPingAnswer) {
        if (wRxBuf[2] == 1) {
            _client.timePingBuf.store(MillisecondsSince(_client.timeStartBuf.load()));
        } else {
            _client.timePingNoBuf.store(MillisecondsSince(_client.timeStartNoBuf.load()));
        }
    } else if (code == kAck) {
        _client.DeleteRUDP(ReadMessageId(wRxBuf[2], wRxBuf[3], wRxBuf[4], wRxBuf[5]));
    }

    if (_client.isMasterConnect.load(std::memory_order_acquire)) {
        switch (code) {
            case kMatchFound:
                // Acknowledged whatever its length: the master repeats it until we do.
                Acknowledge(wRxBuf, _client);
                if (!Holds(wRxBuf, kMatchFoundMinLength)) {
                    Debug::LogWarning("Match found: frame of {} bytes, {} expected; dropped",
                                      wRxBuf[1], kMatchFoundMinLength);
                    return false;
                }
                MatchFound(wRxBuf, _client);
                break;
            case kAuthAnswer:
                // Acknowledged first, or the master would repeat it for ever; then dropped whole.
                Acknowledge(wRxBuf, _client);
                if (wRxBuf[kAuthVersionLengthAt] > kAuthVersionMaxLength) {
                    Debug::LogWarning("Auth answer: version text of {} bytes runs past the frame; "
                                      "dropped",
                                      wRxBuf[kAuthVersionLengthAt]);
                    return false;
                }
                _client.OnReceiveGameData(wRxBuf);
                _client.flAuthDone.store(true, std::memory_order_release);
                _client.masterOutPort[0].store(wRxBuf[9], std::memory_order_relaxed);
                _client.masterOutPort[1].store(wRxBuf[10], std::memory_order_relaxed);
                break;
            case kDisconnect:
                _client.flDisconnect.store(true, std::memory_order_release);
                break;
            case kBalances:
                Acknowledge(wRxBuf, _client);
                _client.OnReceiveGameData(wRxBuf);
                break;
            default:
                break;
        }
    } else {
        switch (code) {
            case kSnapshot:
                _client.OnReceiveGameData(wRxBuf);
                break;
            case kFireRelay:
            case kBotShot: {
                const bool fresh = Acknowledge(wRxBuf, _client);
                const std::size_t needed = code == kFireRelay ? fire_relay_layout::kMinDataLength
                                                              : bot_fire_layout::kMinDataLength;
                if (!Holds(wRxBuf, needed)) {
                    Debug::LogWarning("Shot relay (code {}): frame of {} bytes, {} expected; "
                                      "dropped",
                                      code, wRxBuf[1], needed);
                    return false;
                }
                if (fresh) _client.OnReceiveGameData(wRxBuf);
                break;
            }
            default:
                break;
        }
    }
    return true;
}

void WAKECmd::MatchFound(const WakeFrameBuffer& f, Client& _client) {
    // A match is taken only on an authenticated connection with a search pending; a repeat, or
    // one that comes too early, has been acknowledged and changes nothing.
    if (!_client.flAuthDone.load(std::memory_order_acquire) ||
        _client.status.load(std::memory_order_acquire) != 1) {
        return;
    }
    _client.ipGameServer = std::to_string(f[6]) + "." + std::to_string(f[7]) + "." +
                           std::to_string(f[8]) + "." + std::to_string(f[9]);
    const int slot = f[10];
    _client.numberInRoom.store(slot, std::memory_order_relaxed);
    _client.userName.clear();
    _client.camo.clear();
    _client.guns.clear();
    _client.levelFlare.clear();
    _client.levelFireAudio.clear();
    for (int k = 0; k < 5; ++k) {
        // Zero padding included, as sent; a byte outside ASCII reads as "?".
        std::string name(16, '\0');
        for (int i = 0; i < 16; ++i) {
            const std::uint8_t b = f[11 + 16 * k + i];
            name[i] = b < 0x80 ? static_cast<char>(b) : '?';
        }
        _client.userName[k] = std::move(name);
        _client.camo[k] = f[94 + k];
        _client.guns[k] = f[99 + k];
        _client.levelFlare[k] = f[109 + k];
        _client.levelFireAudio[k] = f[114 + k];
        if (k == slot) _client.timeRespawn.store(f[104 + k], std::memory_order_relaxed);
    }
    _client.windAngle.store(f[91] * 256 + f[92], std::memory_order_relaxed);
    // Published last, and only over a pending search: a -2 written meanwhile by the main thread
    // (the player left) must not be overwritten.
    int expected = 1;
    if (!_client.status.compare_exchange_strong(expected, 2, std::memory_order_release,
                                                std::memory_order_acquire)) {
        return;
    }
    Debug::Log("IP game server: {} NumberInRoom: {}", _client.ipGameServer, slot);
}

}  // namespace longshot
