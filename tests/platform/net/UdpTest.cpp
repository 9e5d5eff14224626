// Dotted IPv4 text both ways, resolution of names and addresses.
#include <gtest/gtest.h>

#include "platform/net/Resolver.h"
#include "platform/net/Udp.h"

namespace longshot::net {
namespace {

TEST(ParseIPv4, Cases) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"10.0.0.7", 0x0A000007u}, {"127.0.0.1", 0x7F000001u}, {"255.255.255.255", 0xFFFFFFFFu},
        {"0.0.0.0", 0u},           {"256.0.0.1", std::nullopt}, {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt}, {"1.2.3.", std::nullopt}, {"", std::nullopt},
        {" 1.2.3.4", std::nullopt}, {"1.2.3.4 ", std::nullopt}, {"0001.2.3.4", std::nullopt},
        {"a.b.c.d", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIPv4(c.text), c.value) << '"' << c.text << '"';
        // Only accepted texts have a number to turn back, and each of them must come out exactly
        // as it was written.
        if (c.value) {
            EXPECT_EQ(IPv4Text(*c.value), c.text);
        }
    }
}

TEST(ResolveIPv4, AddressesPassAndNamesResolve) {
    EXPECT_EQ(ResolveIPv4("127.0.0.10"), "127.0.0.10");
    EXPECT_EQ(ResolveIPv4("localhost"), "127.0.0.1");
    // An empty name fails inside the resolver; an unknown name would ask DNS, beyond loopback.
    EXPECT_EQ(ResolveIPv4(""), std::nullopt);
}

TEST(OpenEphemeralUdpSocket, BindsAPortOfTheSystemsChoice) {
    asio::io_context context;
    asio::ip::udp::socket socket(context);
    // A result that tests true means failure, so the endpoint is read only once the socket is
    // bound.
    ASSERT_FALSE(OpenEphemeralUdpSocket(socket));
    // Port 0 is what a bind passes to ask for any free port; afterwards the socket must report the
    // real one.
    EXPECT_NE(socket.local_endpoint().port(), 0);
    EXPECT_TRUE(socket.local_endpoint().address().is_unspecified());
}

}  // namespace
}  // namespace longshot::net
