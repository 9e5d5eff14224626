#pragma once
// SHA-256 of an auth code: accounts are keyed by it, so the code itself is never stored.
#include <string>
#include <string_view>

namespace longshot::server {

// Lower-case hex of the 32-byte digest (libcrypto).
std::string Sha256Hex(std::string_view bytes);

}  // namespace longshot::server
