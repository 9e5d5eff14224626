#pragma once
// What the dump prints after the widgets from parts of the game the automation does not know:
// the network's figures. The app installs them; unset, the dump shows the widgets alone. An
// engine service; main thread only.
#include <functional>
#include <string>

namespace longshot::automation {

struct DumpNotes {
    // One line of the network's figures, without its line break.
    std::function<std::string()> network;
};

}  // namespace longshot::automation
