/*
 * Turns the command line, the settings file and the saved window state into one Config, or into a
 * request to exit. Each settings row becomes a CLI11 option bound to storage inside Flags, so
 * parsing the flags changes nothing the caller sees. Parse then merges in layers: it reads the
 * file into a Config and copies over it only the flags that were really given. It does this twice,
 * because the window state that belongs underneath is found through the data directory, which the
 * first merge settles. The deployment is checked last, on the merged result.
 */
#include "platform/config/CommandLine.h"

#include "platform/config/ConfigFile.h"
#include "platform/config/Settings.h"
#include "platform/config/WindowState.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <deque>
#include <cstdio>
#include <vector>

namespace longshot {
namespace {

// Shown at the end of --help. It quotes the group title held in kCommandLineOnly, so the two texts
// must change together.
constexpr const char* kFooter =
    "Every setting under Options may also stand in a TOML file under the flag's name without\n"
    "the dashes (master-host = \"play.example\"): the file given by --config, else\n"
    "$XDG_CONFIG_HOME/longshot/longshot.toml (default ~/.config/longshot/longshot.toml).\n"
    "Flags override the file. The flags under Command-line only have no key in the file.";
constexpr const char* kCommandLineOnly = "Command-line only";

// "host:4999": one colon and digits after it. An IPv6 address ("::1") has more colons and is
// left to the resolver, which says it has no IPv4 address.
bool HasPort(std::string_view host) {
    // An empty or non-numeric tail does not count as a port: "host:" and "host:abc" both give
    // false.
    const auto colon = host.find(':');
    if (colon == std::string_view::npos || host.find(':', colon + 1) != std::string_view::npos)
        return false;
    const std::string_view port = host.substr(colon + 1);
    return !port.empty() && port.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsLoopbackIPv4(const std::string& text) {
    unsigned parts[4];
    char rest = 0;
    if (std::sscanf(text.c_str(), "%3u.%3u.%3u.%3u%c", &parts[0], &parts[1], &parts[2], &parts[3],
                    &rest) != 4)
        return false;
    for (unsigned part : parts)
        if (part > 255) return false;
    return parts[0] == 127;
}

// The deployment as a whole, once the file and the flags are merged: an error, or empty.
std::string CompleteDeployment(Config& config) {
    // Checked before the master host is copied to the content host below, so a refused value never
    // spreads.
    if (HasPort(config.masterHost))
        return fmt::format(
            "longshot: master-host \"{}\": give the host alone; the ports are fixed (master "
            "4999, game 5000)",
            config.masterHost);
    if (!IsLoopbackIPv4(config.localAddress))
        return fmt::format(
            "longshot: local-address \"{}\": must be an IPv4 loopback address (127.x.x.x); the "
            "in-process servers serve this machine only",
            config.localAddress);
    // The content server of a deployment stands beside its master unless told otherwise.
    if (!config.masterHost.empty() && config.contentHost.empty())
        config.contentHost = config.masterHost;
    return {};
}

// Counts bytes, not characters: a two-byte UTF-8 letter uses up two of the maximum. The second
// text describes the limit in the help.
CLI::Validator MaxBytes(long long maximum) {
    return CLI::Validator(
        [maximum](std::string& value) -> std::string {
            if (static_cast<long long>(value.size()) <= maximum) return {};
            return fmt::format("must be at most {} bytes long", maximum);
        },
        fmt::format("at most {} bytes", maximum));
}

// The comparison is exact, case included. The validator keeps the span and not the strings, so the
// array behind a row's choices must live as long as the parser; the joined list is a copy of its
// own.
CLI::Validator OneOf(std::span<const std::string_view> choices) {
    const std::string list = fmt::format("{}", fmt::join(choices, "|"));
    return CLI::Validator(
        [choices, list](std::string& value) -> std::string {
            for (std::string_view choice : choices)
                if (value == choice) return {};
            return fmt::format("must be one of {}, found \"{}\"", list, value);
        },
        list);
}

}  // namespace

// The parser and the storage its options write to. CLI11 keeps references to these members, so the
// object lives on the heap behind flags_ and stays at one address.
struct CommandLine::Flags {
    CLI::App app{"Longshot: an online multiplayer sniper game.", "longshot"};
    Config given;  // what the flags say; read only for the flags that were given
    // Filled by --config, and used only when that flag was given.
    std::filesystem::path configFile;
    CLI::Option* configOption = nullptr;
    // One for each row of Settings() and of the rows added; the flags of an added row are read
    // into `staged` first, so that they override the file as Config's do.
    std::vector<std::pair<const Setting*, CLI::Option*>> options;
    // Deques, because emplace_back leaves references to their earlier elements valid; a vector
    // could move them and leave the options bound to dead storage.
    std::deque<int> staged;
    std::deque<std::string> stagedTexts;
    std::deque<double> stagedDecimals;
    // The rows from AddSettings alone, which ReadConfigFile needs apart from those of Settings().
    std::vector<const Setting*> added;

    void AddOption(const Setting& setting);
};

// Registers one row as a flag and records the pair in options. The type of the row's field picks
// the storage, and the type of the storage picks the kind of option and its checks.
void CommandLine::Flags::AddOption(const Setting& setting) {
    const std::string flag = "--" + std::string(setting.name);
    const std::string help(setting.help);
    CLI::Option* option = std::visit(
        [&](auto member) -> CLI::Option* {
            auto& value = [&]() -> auto& {
                using Member = decltype(member);
                // A row that points at a variable starts from that variable's present value, so
                // --help shows it as the default.
                if constexpr (std::is_same_v<Member, int*>)
                    return staged.emplace_back(*member);
                else if constexpr (std::is_same_v<Member, std::string*>)
                    return stagedTexts.emplace_back(*member);
                else if constexpr (std::is_same_v<Member, double*>)
                    return stagedDecimals.emplace_back(*member);
                else
                    return given.*member;
            }();
            using Value = std::remove_reference_t<decltype(value)>;
            // Value is the plain stored type, so an int* row and an int member of Config share one
            // branch, with the same range check.
            if constexpr (std::is_same_v<Value, bool>) {
                return app.add_flag(flag, value, help);
            } else if constexpr (std::is_same_v<Value, int>) {
                return app.add_option(flag, value, help)
                    ->capture_default_str()
                    ->check(WholeNumberRange(setting.minimum, setting.maximum));
            } else if constexpr (std::is_same_v<Value, double>) {
                return app.add_option(flag, value, help)
                    ->capture_default_str()
                    ->check(DecimalRange(static_cast<double>(setting.minimum),
                                         static_cast<double>(setting.maximum)));
            } else if constexpr (std::is_same_v<Value, std::filesystem::path>) {
                return app.add_option(flag, value, help)->type_name("DIR");
            } else {
                CLI::Option* text = app.add_option(flag, value, help)->capture_default_str();
                // For text the row's maximum is a length in bytes, and INT_MAX means no limit.
                if (setting.maximum < INT_MAX) text->check(MaxBytes(setting.maximum));
                if (!setting.choices.empty()) text->check(OneOf(setting.choices));
                return text;
            }
        },
        setting.field);
    options.emplace_back(&setting, option);
}

CommandLine::CommandLine(Environment environment)
    : environment_(std::move(environment)), flags_(std::make_unique<Flags>()) {
    Flags& flags = *flags_;
    flags.app.footer(kFooter);
    // Registered without a settings row, so MarkCommandLineOnly counts --config among the names
    // that are not keys of the file.
    flags.configOption =
        flags.app.add_option("--config", flags.configFile, "TOML file of settings")
            ->type_name("FILE");
    for (const Setting& setting : Settings()) flags.AddOption(setting);
}

// options keeps pointers to these rows, not copies. Call it before Parse, since a flag added later
// is unknown to the parser.
void CommandLine::AddSettings(std::span<const Setting> rows) {
    for (const Setting& setting : rows) {
        flags_->AddOption(setting);
        flags_->added.push_back(&setting);
    }
}

// Defined here because Flags is complete only in this file, and unique_ptr needs the full type to
// delete it.
CommandLine::~CommandLine() = default;

CLI::App& CommandLine::App() {
    return flags_->app;
}

// The flags without a settings row, the app's own included, whenever they were added.
std::vector<std::string> CommandLine::MarkCommandLineOnly() {
    // Runs at the start of Parse, so flags registered on App() up to then are included. The help
    // flags are skipped and keep their own group.
    Flags& flags = *flags_;
    std::vector<std::string> names;
    for (CLI::Option* option : flags.app.get_options()) {
        if (option == flags.app.get_help_ptr() || option == flags.app.get_help_all_ptr()) continue;
        const bool setting =
            std::any_of(flags.options.begin(), flags.options.end(),
                        [option](const auto& row) { return row.second == option; });
        if (setting) continue;
        option->group(kCommandLineOnly);
        names.push_back(option->get_single_name());
    }
    return names;
}

ParseResult CommandLine::Parse(int argc, const char* const* argv) {
    Flags& flags = *flags_;
    const std::vector<std::string> commandLineOnly = MarkCommandLineOnly();
    // An exit asked for here ends the run before any settings file is looked at.
    if (auto exit = ParseFlags(flags.app, argc, argv, "longshot")) return *exit;

    const bool named = flags.configOption->count() > 0;
    const std::filesystem::path file = named ? flags.configFile : DefaultConfigFile(environment_);
    // With an error code exists does not throw; a default file that cannot be examined counts as
    // absent.
    std::error_code ec;
    // A named file must be there; the default one is optional.
    const bool readFile = named || std::filesystem::exists(file, ec);
    // The layers over `base`: the file, then the flags.
    auto layered = [&](Config config) -> ParseResult {
        if (readFile) {
            std::vector<Setting> added;
            for (const Setting* setting : flags.added) added.push_back(*setting);
            if (std::string error = ReadConfigFile(file, config, commandLineOnly, added);
                !error.empty())
                return ExitRequest{kUsageError, "longshot: " + error};
            config.configFile = file;
        }
        // One position for each staging deque, advanced for every row of that type whether or not
        // its flag was given. Rows of int*, string*, int* read staged[0], stagedTexts[0],
        // staged[1], the order in which AddOption filled them; skipping an ungiven flag would
        // shift all later values.
        std::size_t stagedAt = 0, textAt = 0, decimalAt = 0;
        for (const auto& [setting, option] : flags.options) {
            std::visit(
                [&](auto member) {
                    using Member = decltype(member);
                    if constexpr (std::is_same_v<Member, int*>) {
                        const int given = flags.staged[stagedAt++];
                        // The count decides, not the value: staging also holds defaults, and
                        // copying those would undo what the file has set.
                        if (option->count() > 0) *member = given;
                    } else if constexpr (std::is_same_v<Member, std::string*>) {
                        const std::string& given = flags.stagedTexts[textAt++];
                        if (option->count() > 0) *member = given;
                    } else if constexpr (std::is_same_v<Member, double*>) {
                        const double given = flags.stagedDecimals[decimalAt++];
                        if (option->count() > 0) *member = given;
                    } else if (option->count() > 0) {
                        config.*member = flags.given.*member;
                    }
                },
                setting->field);
        }
        // Filled in after both layers, so a directory from the file or a flag wins and the default
        // serves only when neither names one.
        if (config.dataDir.empty()) config.dataDir = DefaultDataDir(environment_);
        return config;
    };
    // This pass serves to find dataDir and to stop on a bad file; its Config is then replaced.
    // Rows from AddSettings are written through their pointers in both passes.
    ParseResult result = layered(Config{});
    auto* config = std::get_if<Config>(&result);
    if (!config) return result;
    // The window as it was left lies under both layers; where it is kept is only known now.
    Config base;
    ApplyWindowState(config->dataDir, base);
    // Merged again from the window state up: a value in the file replaces the saved one, and a
    // given flag replaces both. The result may now be an exit request, so config is fetched anew.
    result = layered(base);
    config = std::get_if<Config>(&result);
    if (!config) return result;
    if (std::string error = CompleteDeployment(*config); !error.empty())
        return ExitRequest{kUsageError, error};
    return result;
}

// The CommandLine lives only for this call, so the caller cannot reach App() or AddSettings: just
// --config, the help and the rows of Settings() are known.
ParseResult ParseCommandLine(int argc, const char* const* argv, Environment environment) {
    CommandLine commandLine(std::move(environment));
    return commandLine.Parse(argc, argv);
}

}  // namespace longshot
