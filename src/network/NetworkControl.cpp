// Creation of the controller, the master's address, the one static client, and its end.
#include "network/NetworkControl.h"

#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/Resolver.h"
#include "signin/GameCentrControl.h"

namespace longshot {

namespace {

constexpr double kMasterTickMilliseconds = 5000;
// Where the app starts the reference servers when no master host is configured.
constexpr std::string_view kEmbeddedServersAddress = "127.0.0.1";

}  // namespace

std::unique_ptr<Client> NetworkControl::client;
bool NetworkControl::endGame = false;
Ref<NetworkControl> NetworkControl::_instance;
std::string NetworkControl::host;
std::int32_t NetworkControl::startScreenWidth = 0;
std::int32_t NetworkControl::startScreenHeight = 0;

std::string NetworkControl::MasterHostName(std::string_view setting) {
    return std::string(setting.empty() ? kEmbeddedServersAddress : setting);
}

void NetworkControl::Awake() {
    // Every return to the menu brings a copy along: it resets endGame for the next battle, and
    // then removes itself.
    endGame = false;
    if (_instance && _instance.get() != this) {
        Destroy(&gameObject());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(&gameObject());
    applicationVersion_ = gameObject().engine().version();
    tap_ = &gameObject().engine().Service<NetworkTap>();
    CreateClient();
    GameCentrControl = GetComponent<longshot::GameCentrControl>();
    startScreenWidth = Screen::width();
    startScreenHeight = Screen::height();
    FollowDisplay();
}

void NetworkControl::FollowDisplay() {
    const int width = Screen::displayWidth(), height = Screen::displayHeight();
    if (width <= 0 || height <= 0) return;
    startScreenWidth = width;
    startScreenHeight = height;
}

void NetworkControl::CreateClient() {
    // The deployment settings are the engine's Config service, filled by the app at start-up.
    const std::string name = MasterHostName(gameObject().engine().Service<Config>().masterHost);
    masterHostName_ = name;
    ClientOptions options;
    if (tap_->offline) {
        // A replay: the recording stands in for every server; the address is none at all.
        host = "0.0.0.0";
        options = ClientOptions::Offline();
    } else if (const auto address = net::ResolveIPv4(name)) {
        host = *address;
    } else {
        // No master to talk to: the client still exists, so nothing meets a missing client, but
        // it has no socket and its sends go nowhere. The screen "Connecting to server..." stays.
        Debug::LogError(
            "Network: the master host \"{}\" has no IPv4 address; the client stays offline", name);
        host.clear();
        options = ClientOptions::Offline();
    }
    client = std::make_unique<Client>(host, kMasterTickMilliseconds, true, false, options);
    subscribedClient_ = client.get();
    subscription_ =
        client->onReceiveGameData.Subscribe([this, gate = gate_](const WakeFrameBuffer& frame) {
            gate->Run([&] { OnReceiveGameDataHandler(frame); });
        });
}

void NetworkControl::OnDestroy() {
    // The static client may outlive this component (tests, the engine going down): no call of
    // the handler may reach it any more.
    gate_->Close();
    if (client && client.get() == subscribedClient_)
        client->onReceiveGameData.Unsubscribe(subscription_);
    subscribedClient_ = nullptr;
}

void NetworkControl::OnApplicationQuit() {
    if (_instance.get() != this || !client) return;
    client->StopClient();
    client.reset();
    subscribedClient_ = nullptr;
}

}  // namespace longshot
