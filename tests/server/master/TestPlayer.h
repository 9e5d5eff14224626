#pragma once
// A player on the real ClientLibrary Client, talking to a reference server over loopback, with
// what it received kept for the test: the auth answers and the balances records.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ClientLibrary/Client.h"
#include "master/Account.h"

namespace longshot::test {

struct AuthAnswer {
    std::uint8_t status = 0xFF;
    std::uint16_t bundleVersion = 0;
    std::uint8_t prefix[2] = {0, 0};
    std::string requiredVersion;
};

class TestPlayer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kWait = std::chrono::seconds(5);

    explicit TestPlayer(const std::string& serverAddress)
        : client(std::make_unique<Client>(serverAddress, 5000.0, true, false)) {
        client->onReceiveGameData.Subscribe(
            [this](const WakeFrameBuffer& frame) { OnFrame(frame); });
    }
    ~TestPlayer() { client->StopClient(); }

    // Sends the auth request and waits for the answer (and, when accepted, the first balances).
    // `limit` for each answer: longer where the master first has a backlog to read.
    std::optional<AuthAnswer> Authenticate(const std::string& code, const std::string& name,
                                           std::chrono::milliseconds limit = kWait) {
        const std::size_t answers = AuthCount();
        const std::size_t balances = BalancesCount();
        client->SendGoogleIdAuth(code, name);
        if (!WaitFor([&] { return AuthCount() > answers; }, limit)) return std::nullopt;
        AuthAnswer answer = LastAuth();
        if (answer.status == 2 && !WaitFor([&] { return BalancesCount() > balances; }, limit))
            return std::nullopt;
        return answer;
    }

    // Runs `request` and returns the balances record that answers it.
    template <class F>
    std::optional<server::BalancesRecord> Request(F&& request) {
        const std::size_t before = BalancesCount();
        request(*client);
        if (!WaitFor([&] { return BalancesCount() > before; })) return std::nullopt;
        return LastBalances();
    }

    // True when no balances record arrives within `quiet`.
    bool NoBalancesFor(std::chrono::milliseconds quiet) {
        const std::size_t before = BalancesCount();
        return !WaitFor([&] { return BalancesCount() > before; }, quiet);
    }

    // Polls `done` (which may look at anything: this player, the client, the server) until it
    // holds or `limit` has passed.
    template <class Pred>
    static bool WaitFor(Pred&& done, std::chrono::milliseconds limit = kWait) {
        const auto deadline = Clock::now() + limit;
        while (!done()) {
            if (Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::size_t AuthCount() {
        std::lock_guard lock(mutex_);
        return auths_.size();
    }
    std::size_t BalancesCount() {
        std::lock_guard lock(mutex_);
        return balances_.size();
    }
    AuthAnswer LastAuth() {
        std::lock_guard lock(mutex_);
        return auths_.back();
    }
    server::BalancesRecord LastBalances() {
        std::lock_guard lock(mutex_);
        return balances_.back();
    }

    std::unique_ptr<Client> client;

private:
    void OnFrame(const WakeFrameBuffer& frame) {
        std::lock_guard lock(mutex_);
        if (frame[0] == 15) {
            AuthAnswer a;
            a.status = frame[6];
            a.bundleVersion = static_cast<std::uint16_t>(frame[7] << 8 | frame[8]);
            a.prefix[0] = frame[9];
            a.prefix[1] = frame[10];
            a.requiredVersion.assign(reinterpret_cast<const char*>(&frame[12]), frame[11]);
            auths_.push_back(a);
        } else if (frame[0] == 20) {
            server::BalancesRecord r{};
            std::copy(frame.begin() + 6, frame.begin() + 6 + r.size(), r.begin());
            balances_.push_back(r);
        }
    }

    std::mutex mutex_;  // guards what the receive thread records
    std::vector<AuthAnswer> auths_;
    std::vector<server::BalancesRecord> balances_;
};

}  // namespace longshot::test
