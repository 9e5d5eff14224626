#pragma once
// Frames from the master, crafted and fed through the offline client's receive path as its
// socket would hand them over.
#include <cstdint>
#include <string>
#include <vector>

#include "ClientLibrary/WAKETx.h"
#include "network/NetworkControl.h"

namespace longshot::test {

// A reliable frame numbered `id`, from the master's port at `master`: by default the address of
// an offline client's master (0.0.0.0, nothing resolved).
inline void FeedFromMaster(std::uint32_t id, std::uint8_t code,
                           const std::vector<std::uint8_t>& afterId,
                           const asio::ip::address_v4& master = asio::ip::address_v4(0u)) {
    std::vector<std::uint8_t> data{static_cast<std::uint8_t>(id >> 24), static_cast<std::uint8_t>(id >> 16),
                                   static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
    data.insert(data.end(), afterId.begin(), afterId.end());
    NetworkControl::client->HandleDatagram(WAKETx::Frame(code, data),
                                           asio::ip::udp::endpoint(master, kMasterServerPort));
}

// The master's authentication answer: verdict, bundle version, port prefix, required version.
inline std::vector<std::uint8_t> AuthAnswerBytes(int statusAuth, int bundleVersion,
                                                 const std::string& version) {
    std::vector<std::uint8_t> data{static_cast<std::uint8_t>(statusAuth),
                                   static_cast<std::uint8_t>(bundleVersion >> 8),
                                   static_cast<std::uint8_t>(bundleVersion),
                                   0x13,
                                   0x88,
                                   static_cast<std::uint8_t>(version.size())};
    data.insert(data.end(), version.begin(), version.end());
    return data;
}

}  // namespace longshot::test
