#pragma once
// The version of this build: what `longshot --version` prints and what the client compares with
// the version the master requires.
#include <string_view>

namespace longshot {

std::string_view ApplicationVersion();

}  // namespace longshot
