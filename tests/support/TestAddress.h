#pragma once
// The loopback addresses a test binds, moved into the block of its run.
//
// Tests are written with literal addresses of 127.0.0.0/16 (127.0.X.Y), each test its own, so
// they run in parallel on the fixed ports 4999 and 5000. Two runs on one machine (two checkouts,
// or a run beside a client playing on 127.0.0.1) would still meet on those addresses, so a run
// may carry a base B in LONGSHOT_TEST_ADDRESS_BASE (1..250; scripts/test picks one at random):
// every 127.0.X.Y then becomes 127.B.X.Y. Unset or 0 leaves the addresses as written.
//
//   UdpPeer master(TestAddress("127.0.3.5"), kMasterServerPort);
//   httplib::Client http(TestAddress("127.0.3.5:8080"));            // host:port
//   fetch.Get(TestAddress("http://127.0.3.5:8080/AssetBundles/x"));  // any text
//   TestAddressBytes("127.0.3.5")   // {127, B, 3, 5}, as the wire carries an address
//
// Every "127.0." that starts an address in the text is moved; the rest is kept. The shell
// helper of the same name (tests/support/test-address.sh) maps the same way.
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace longshot::test {

inline constexpr const char* kTestAddressBaseVariable = "LONGSHOT_TEST_ADDRESS_BASE";
inline constexpr int kMaxTestAddressBase = 250;

// The run's base, 0 when unset. A malformed value ends the test program: a run that silently
// fell back to 127.0.X.Y would collide with the run it was meant to stay clear of.
inline int TestAddressBase() {
    static const int base = [] {
        const char* text = std::getenv(kTestAddressBaseVariable);
        if (!text || !*text) return 0;
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (*end != '\0' || value < 0 || value > kMaxTestAddressBase) {
            std::fprintf(stderr, "%s=%s: must be a whole number from 0 to %d\n",
                         kTestAddressBaseVariable, text, kMaxTestAddressBase);
            std::abort();
        }
        return static_cast<int>(value);
    }();
    return base;
}

inline std::string TestAddress(std::string_view text) {
    const int base = TestAddressBase();
    if (base == 0) return std::string(text);
    constexpr std::string_view prefix = "127.0.";
    std::string moved;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t found = text.find(prefix, at);
        if (found == std::string_view::npos) break;
        // "127.0." inside a longer number ("10.127.0.1", "1127.0.0.1") is not an address start.
        const bool starts =
            found == 0 ||
            (!std::isdigit(static_cast<unsigned char>(text[found - 1])) && text[found - 1] != '.');
        moved.append(text.substr(at, found - at));
        moved += starts ? "127." + std::to_string(base) + "." : std::string(prefix);
        at = found + prefix.size();
    }
    moved.append(text.substr(at));
    return moved;
}

// The moved address as its four bytes, for records that carry one.
inline std::array<std::uint8_t, 4> TestAddressBytes(std::string_view literal) {
    const std::string moved = TestAddress(literal);
    std::array<std::uint8_t, 4> bytes{};
    unsigned parts[4] = {};
    if (std::sscanf(moved.c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) !=
        4) {
        std::fprintf(stderr, "TestAddressBytes: %s is not an IPv4 address\n", moved.c_str());
        std::abort();
    }
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(parts[i]);
    return bytes;
}

}  // namespace longshot::test
