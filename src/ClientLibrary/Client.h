#pragma once
// The one network endpoint of the game: a single UDP socket that talks to one server at a time
// (the master, then a game server for the length of a battle, then the master again).
//
// Threads: request builders, ConnectToServer and StopClient are called on the engine's main
// thread. The tick, the ping, the receive loop with the parser and the game-data callback run on
// the network runtime's workers, serialised by one strand; every socket and timer operation goes
// through that strand. State shared without a lock is atomic (see each field).
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <asio/ip/udp.hpp>
#include <asio/strand.hpp>

#include "ClientLibrary/ClientCounters.h"
#include "ClientLibrary/WarningRateLimit.h"
#include "ClientLibrary/GameDataEvent.h"
#include "ClientLibrary/RUDPMessage.h"
#include "ClientLibrary/UdpState.h"
#include "ClientLibrary/WAKERx.h"
#include "platform/net/NetRuntime.h"
#include "platform/net/RepeatingTimer.h"

namespace longshot {

namespace wire {
struct Message;
}

inline constexpr std::uint16_t kMasterServerPort = 4999;
inline constexpr std::uint16_t kGameServerPort = 5000;

// How a Client is run. The defaults are the game's; tests and tools switch parts off.
struct ClientOptions {
    std::shared_ptr<net::NetRuntime> runtime;  // none: the process's shared runtime
    // false: no socket, no timers, no receive loop; sends are counted as dropped. For feeding
    // datagrams straight into HandleDatagram (the fuzzer, parser tests).
    bool startNetwork = true;
    // false: the socket receives, but the tick and ping run only when Tick() / Ping() are called.
    bool startTimers = true;

    // No socket at all: datagrams only through HandleDatagram.
    static ClientOptions Offline() {
        ClientOptions o;
        o.startNetwork = false;
        return o;
    }
    // A live socket whose tick and ping the caller drives.
    static ClientOptions ManualTicks() {
        ClientOptions o;
        o.startTimers = false;
        return o;
    }
};

class Client {
    // The runtime and strand come first: the socket and timers below are made on them.
    std::shared_ptr<net::NetRuntime> runtime_;
    asio::strand<asio::io_context::executor_type> strand_;

public:
    std::atomic<std::int32_t> countSend{0};     // datagrams whose send completed (diagnostic)
    std::atomic<std::int32_t> countReceive{0};  // datagrams received (diagnostic)
    std::atomic<std::uint32_t> ip{0};           // current server, IPv4 as a number; IpText() for text
    asio::ip::udp::endpoint ipep;               // any address with the socket's local port
    asio::ip::udp::socket udpClient;            // touched only on the strand
    std::string ipGameServer;                   // written before status 2 is published
    std::atomic<bool> isMasterConnect{true};
    net::RepeatingTimer tickSendTimer;
    std::unique_ptr<net::RepeatingTimer> pingSendTimer;  // only when the ping was requested
    double timeTickSend = 0;                    // milliseconds; after construction, strand only
    std::atomic<float> timeStartBuf{0}, timeStartNoBuf{0};  // seconds, monotonic clock
    std::atomic<std::int32_t> timePingBuf{0}, timePingNoBuf{0};  // milliseconds
    std::array<std::atomic<std::uint8_t>, 2> masterOutPort{};  // the port prefix of game datagrams
    std::int64_t countRUDP = 0;                 // last id used on this connection; sendRUDPLock
    std::map<std::int64_t, RUDPMessage> dictRUDP;  // unacknowledged requests; sendRUDPLock
    std::vector<std::vector<std::uint8_t>> listTx;  // frames for the next tick; thisLock
    std::int64_t inputRUDPmax = -1;             // highest id accepted from the server; dictRUDPLock
    std::map<std::int64_t, bool> dictWaitRUDP;  // ids below it still missing; dictRUDPLock
    // 0 master idle, 1 searching, 2 match found, 3 on the game server, -2 leaving, -1 back in the
    // menu. Published with release order, read with acquire order.
    std::atomic<std::int32_t> status{0};
    std::atomic<std::int32_t> numberInRoom{0};
    std::map<int, std::string> userName;        // roster: written before status 2 is published
    std::map<int, int> camo, guns, levelFlare, levelFireAudio;
    WakeFrameBuffer matchFoundFrame{};          // the match taken; written before status 2 is published
    std::atomic<std::int32_t> windAngle{0};
    std::atomic<std::int32_t> timeRespawn{10};
    std::atomic<bool> flBinoculars{true};
    std::atomic<std::int32_t> angleVertical{0}, angleHorizontal{0};  // hundredths of a degree
    GameDataEvent onReceiveGameData;
    std::atomic<bool> flDisconnect{false};
    std::atomic<bool> flOpenedElsewhere{false};  // the account was signed in from elsewhere
    std::atomic<bool> flAuthDone{false};
    std::mutex thisLock;
    std::mutex sendRUDPLock;
    std::mutex dictRUDPLock;

    // A battle recording's view of the sends: each request as built (address 0, code, N, the
    // fields with its id), on the main thread; and the runs of the tick, counted on the strand.
    std::function<void(std::span<const std::uint8_t>)> requestBuilt;
    std::atomic<std::uint32_t> ticksRun{0};

    ClientCounters counters;  // what the receive path refused, the traffic, how the requests fared
    WarningRateLimit droppedFrameLines;  // the log lines of what it refused, one a kind a second

    // Opens the socket and starts receiving and ticking at once (unless `options` say otherwise).
    Client(std::string_view _ip, double _timeTickSend, bool _isMasterConnect, bool pingRequest,
           ClientOptions options = {});
    // Stops the client and waits for its last completions on the workers.
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Switches to another server: drops the old connection's reliable state (its pending
    // requests counted as dropped), restarts the ids at 1 and the tick with the new period.
    // Waits for the strand, so never call it while holding a lock that the game-data callback
    // takes.
    void ConnectToServer(std::string_view _ip, double _timeTickSend, bool _isMasterConnect);
    // Stops the timers and closes the socket; the receive loop ends, and the pending requests
    // are dropped. Waits like ConnectToServer.
    void StopClient();

    void AddToListTx(std::vector<std::uint8_t> _inputByte);
    void SendToMasterServerImmediately(std::span<const std::uint8_t> msg);
    // Fire and forget: the completion only counts what was sent (countSend and the traffic).
    void SendMessage(std::uint32_t address, std::uint16_t port, std::vector<std::uint8_t> message);
    void OnReceiveGameData(const WakeFrameBuffer& data) { onReceiveGameData.Invoke(data); }
    void DeleteRUDP(std::int64_t id);

    // Requests (every one reliable; master-bound ones also leave at once).
    void SendGoogleIdAuth(std::string_view authId, std::string_view userName);
    void SearchGame(std::uint8_t typeGame);
    void SendCMDBuyWeapon(int type, int weapon);
    void SendCMDEquipWeapon(int type, int weapon);
    void SendCMDBuyCamo(int camo);
    void SendCMDEquipCamo(int camo);
    void SendCMDBuyUppgradeWeapon(int type, int gun, int upgrade, int level);
    void SendCMDRepairWeapon(int type, int gun);
    void SendCMDBuySkill(int skill);
    void SendCMDGetBalances();
    void SendCMDStaminaAction(int type);
    void SendCMDRequestBuyUSD(int type);
    void Fire(int positionNumberTarget, int areaHit, int koffRange, int damage, float pointX,
              float pointY, float pointZ, float vectorFireX, float vectorFireY, float vectorFireZ);
    void FireMiss(float pointX, float pointY, float pointZ, float vectorFireX, float vectorFireY,
                  float vectorFireZ);
    void SendCMDLevelLoadDone();
    void SendCMDDislocation();
    void SendCMDClientEvent(int typeEvent);
    void SendCMDBuyArmor(int type);
    void SendCMDRequestRespawn();

    // One run of the send loop / the ping, as the timers do it. Tests drive them directly.
    void Tick();
    void Ping();
    // The receive path for one datagram from `from`: source check, decoding, parsing. The receive
    // loop calls it on the strand; tests and the fuzzer call it on an offline client.
    void HandleDatagram(std::span<const std::uint8_t> datagram,
                        const asio::ip::udp::endpoint& from);

    std::string IpText() const;
    std::uint16_t LocalPort() const { return ipep.port(); }

private:
    class OpGuard;

    // Numbers, encodes and keeps a request built by its builder (address 0, code, N, the data
    // with room for the id); a master-bound one also leaves at once.
    std::int64_t MakeRequest(const wire::Message& message, std::span<std::uint8_t> request);
    void SetServer(std::string_view address, bool master);
    // Discards the unacknowledged requests, counting them as dropped.
    void DropPendingRequests();
    void StartTimers(bool tick, bool ping);
    void StartReceive();
    void OnReceive(const std::error_code& ec, std::size_t size);
    template <typename F>
    void RunOnStrand(F&& work);
    void OpStarted();
    void OpDone();

    bool network_ = true;                        // the socket, receive loop and sends are live
    bool timers_ = true;                         // the timers run on their own
    bool pingRequest_ = false;
    std::atomic<bool> stopped_{false};           // StopClient has run
    UdpState udpState_;                          // the one receive in flight: sender and socket
    std::array<std::uint8_t, 65536> receiveBuffer_;  // the datagram being received; strand only
    std::mutex opsMutex_;
    std::condition_variable opsDone_;
    int pendingOps_ = 0;                         // asynchronous operations not yet completed
};

}  // namespace longshot
