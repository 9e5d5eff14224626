#pragma once
// What the master's rules read from the content bundle: the content library's snapshot of the
// same zip the content server serves, opened through the client's own archive check and read
// with the client's own records, so prices and unlock levels are the ones players see and no
// bundle a client would refuse is served.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "menu/content/ContentSnapshot.h"

namespace longshot::server {

using ContentRules = ContentSnapshot;

struct LoadedRules {
    std::shared_ptr<const ContentRules> rules;  // null on failure
    std::uint16_t bundleVersion = 0;  // made from the bundle's files the way the packer makes it
    std::string error;  // empty on success; else names the bundle and the file at fault
};

// Opens the packed bundle at `bundle` and reads every record; every file must be there and have
// the shape the game counts on.
LoadedRules LoadContentRules(const std::filesystem::path& bundle);

}  // namespace longshot::server
