#pragma once
// Why the game has no server to play against, on a status screen over the menu: without it a
// player whose in-process servers did not start (a data directory that is a plain file, ports
// held by something else) would wait on "Connecting to server..." for good, the reason only in
// the log.
#include <string>

namespace longshot {

class Engine;

// From the next frame on, whenever the menu is up, its canvas shows the screen "ServersError"
// over every other screen with the reason. Lasts as long as the engine.
void ShowServersError(Engine& engine, std::string reason);

}  // namespace longshot
