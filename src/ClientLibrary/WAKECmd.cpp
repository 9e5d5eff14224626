#include "ClientLibrary/WAKECmd.h"

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WireCatalogue.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/WAKERUDP.h"
#include "platform/log/Log.h"
#include "platform/net/MonotonicClock.h"

namespace longshot {

using namespace wake_code;

namespace {

// A frame whose N leaves out fields its reader takes would be read from what an earlier frame
// left in the buffer.
bool Holds(const wire::Reader& frame, const wire::Message& m) {
    return frame.U(wire::kLength) >= m.minLength;
}

bool Acknowledge(const WakeFrameBuffer& f, Client& client) {
    const auto id = wire::Reader(f).Bytes(wire::kMessageId);
    return WAKERUDP::CheckAndSendRUDP(client, id[0], id[1], id[2], id[3]);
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
    const wire::Reader frame(wRxBuf);
    const auto code = static_cast<std::uint8_t>(frame.U(wire::kCode));
    if (code == kPingAnswer) {
        if (frame.U(wire::ping_answer::which) == 1) {
            _client.timePingBuf.store(MillisecondsSince(_client.timeStartBuf.load()));
        } else {
            _client.timePingNoBuf.store(MillisecondsSince(_client.timeStartNoBuf.load()));
        }
    } else if (code == kAck) {
        _client.DeleteRUDP(frame.I(wire::kMessageId));
    }

    if (_client.isMasterConnect.load(std::memory_order_acquire)) {
        switch (code) {
            case kMatchFound:
                // Acknowledged whatever its length: the master repeats it until we do.
                Acknowledge(wRxBuf, _client);
                if (!Holds(frame, wire::match_found::kMessage)) {
                    _client.droppedFrameLines.Warn(
                        "match found", "Match found: frame of {} bytes, {} expected; dropped",
                        frame.U(wire::kLength), wire::match_found::kMessage.minLength);
                    return false;
                }
                MatchFound(wRxBuf, _client);
                break;
            case kAuthAnswer:
                // Acknowledged first, or the master would repeat it for ever; then dropped whole.
                Acknowledge(wRxBuf, _client);
                if (frame.U(wire::auth_answer::versionLength) >
                    wire::auth_answer::reqVersionApk.count) {
                    _client.droppedFrameLines.Warn(
                        "auth answer",
                        "Auth answer: version text of {} bytes runs past the frame; dropped",
                        frame.U(wire::auth_answer::versionLength));
                    return false;
                }
                _client.OnReceiveGameData(wRxBuf);
                _client.flAuthDone.store(true, std::memory_order_release);
                for (std::size_t k = 0; k < 2; ++k) {
                    _client.masterOutPort[k].store(
                        static_cast<std::uint8_t>(frame.U(wire::auth_answer::portPrefix[k])),
                        std::memory_order_relaxed);
                }
                break;
            case kDisconnect:
                _client.flDisconnect.store(true, std::memory_order_release);
                break;
            case kOpenedElsewhere:
                _client.flOpenedElsewhere.store(true, std::memory_order_release);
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
                const wire::Message& m =
                    code == kFireRelay ? wire::fire_relay::kMessage : wire::bot_fire::kMessage;
                if (!Holds(frame, m)) {
                    _client.droppedFrameLines.Warn(
                        "shot relay", "Shot relay (code {}): frame of {} bytes, {} expected; dropped",
                        code, frame.U(wire::kLength), m.minLength);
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
    namespace layout = wire::match_found;
    const wire::Reader frame(f);
    const auto address = frame.Bytes(layout::gameServerAddress);
    _client.ipGameServer = std::to_string(address[0]) + "." + std::to_string(address[1]) + "." +
                           std::to_string(address[2]) + "." + std::to_string(address[3]);
    const int slot = static_cast<int>(frame.U(layout::slot));
    _client.numberInRoom.store(slot, std::memory_order_relaxed);
    _client.userName.clear();
    _client.camo.clear();
    _client.guns.clear();
    _client.levelFlare.clear();
    _client.levelFireAudio.clear();
    for (int k = 0; k < 5; ++k) {
        const auto item = static_cast<std::size_t>(k);
        // Zero padding included, as sent; a byte outside ASCII reads as "?".
        _client.userName[k] = frame.Ascii(layout::userName[item]);
        _client.camo[k] = static_cast<int>(frame.U(layout::camo[item]));
        _client.guns[k] = static_cast<int>(frame.U(layout::guns[item]));
        _client.levelFlare[k] = static_cast<int>(frame.U(layout::levelFlare[item]));
        _client.levelFireAudio[k] = static_cast<int>(frame.U(layout::levelFireAudio[item]));
        if (k == slot)
            _client.timeRespawn.store(static_cast<int>(frame.U(layout::respawnTime[item])),
                                      std::memory_order_relaxed);
    }
    _client.windAngle.store(static_cast<int>(frame.U(layout::windAngle)),
                            std::memory_order_relaxed);
    _client.matchFoundFrame = f;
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
