#pragma once
// Builds the Config of a run: defaults, then the TOML file, then command-line flags.
//
// The file is the one named by --config FILE, else $XDG_CONFIG_HOME/longshot/longshot.toml
// (else $HOME/.config/longshot/longshot.toml) when it exists. Its keys are the flag names
// without the dashes (master-host = "..."). An unknown key, a wrong type, a value out of range
// or a malformed file ends the run with status 2 and a message naming the file, key and line.
//
// Adding a flag later:
// - a setting that may also stand in the file: a field in Config and one row in Settings.cpp,
//   or, for a setting of a layer above the platform, a row of its own given to AddSettings;
// - a flag only the app has (--headless, --script FILE): register it on App() before Parse,
//   bound to a variable of the app's own. --help lists it under "Command-line only", and the
//   file refuses its name with a message saying so.
//
// After the merge the deployment is checked and completed: a master host written HOST:PORT is
// refused (the ports are fixed), and a master host given without a content host gives the
// content host too (the same host, port 80).
#include "platform/config/Config.h"
#include "platform/config/Environment.h"
#include "platform/config/FlagParsing.h"
#include "platform/config/Settings.h"

#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace CLI {
class App;
}

namespace longshot {

using ParseResult = std::variant<Config, ExitRequest>;

class CommandLine {
public:
    static constexpr int kUsageError = kUsageErrorStatus;

    explicit CommandLine(Environment environment = ProcessEnvironment());
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // The CLI11 parser, for flags of the app's own. Its options bind to this object: keep it
    // alive until Parse has returned.
    CLI::App& App();
    // Settings of a layer above (int* rows): read from the file and the flags like Config's,
    // into the variables they point to. The rows and variables must outlive Parse.
    void AddSettings(std::span<const Setting> rows);

    ParseResult Parse(int argc, const char* const* argv);

private:
    std::vector<std::string> MarkCommandLineOnly();

    struct Flags;
    Environment environment_;
    std::unique_ptr<Flags> flags_;
};

// Shorthand for a program without flags of its own.
ParseResult ParseCommandLine(int argc, const char* const* argv,
                             Environment environment = ProcessEnvironment());

}  // namespace longshot
