#pragma once
// Host-name resolution to a dotted IPv4 address (the client speaks IPv4 only). Blocks the caller
// for as long as the system resolver takes; the network controller calls it once at start-up.
#include <optional>
#include <string>
#include <string_view>

namespace longshot::net {

// A dotted IPv4 text is returned unchanged; a name gives its first IPv4 address, or nothing.
std::optional<std::string> ResolveIPv4(std::string_view host);

}  // namespace longshot::net
