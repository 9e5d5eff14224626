#include "platform/config/CommandLine.h"

#include "platform/config/ConfigFile.h"
#include "platform/config/Settings.h"
#include "platform/config/WindowState.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <CLI/CLI.hpp>

#include <vector>

namespace longshot {
namespace {

constexpr const char* kFooter =
    "Every setting may also stand in a TOML file under the flag's name without the dashes\n"
    "(master-host = \"play.example\"): the file given by --config, else\n"
    "$XDG_CONFIG_HOME/longshot/longshot.toml (default ~/.config/longshot/longshot.toml).\n"
    "Flags override the file.";

CLI::Validator MaxBytes(long long maximum) {
    return CLI::Validator(
        [maximum](std::string& value) -> std::string {
            if (static_cast<long long>(value.size()) <= maximum) return {};
            return fmt::format("must be at most {} bytes long", maximum);
        },
        fmt::format("at most {} bytes", maximum));
}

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

struct CommandLine::Flags {
    CLI::App app{"Longshot: an online multiplayer sniper game.", "longshot"};
    Config given;  // what the flags say; read only for the flags that were given
    std::filesystem::path configFile;
    CLI::Option* configOption = nullptr;
    std::vector<std::pair<const Setting*, CLI::Option*>> options;  // one for each row of Settings()
};

CommandLine::CommandLine(Environment environment)
    : environment_(std::move(environment)), flags_(std::make_unique<Flags>()) {
    Flags& flags = *flags_;
    flags.app.footer(kFooter);
    flags.configOption =
        flags.app.add_option("--config", flags.configFile, "TOML file of settings")
            ->type_name("FILE");
    for (const Setting& setting : Settings()) {
        const std::string flag = "--" + std::string(setting.name);
        const std::string help(setting.help);
        CLI::Option* option = std::visit(
            [&](auto member) -> CLI::Option* {
                auto& value = flags.given.*member;
                using Value = std::remove_reference_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>) {
                    return flags.app.add_flag(flag, value, help);
                } else if constexpr (std::is_same_v<Value, int>) {
                    return flags.app.add_option(flag, value, help)
                        ->capture_default_str()
                        ->check(CLI::Range(setting.minimum, setting.maximum));
                } else if constexpr (std::is_same_v<Value, std::filesystem::path>) {
                    return flags.app.add_option(flag, value, help)->type_name("DIR");
                } else {
                    CLI::Option* text =
                        flags.app.add_option(flag, value, help)->capture_default_str();
                    if (setting.maximum < INT_MAX) text->check(MaxBytes(setting.maximum));
                    if (!setting.choices.empty()) text->check(OneOf(setting.choices));
                    return text;
                }
            },
            setting.field);
        flags.options.emplace_back(&setting, option);
    }
}

CommandLine::~CommandLine() = default;

CLI::App& CommandLine::App() {
    return flags_->app;
}

ParseResult CommandLine::Parse(int argc, const char* const* argv) {
    Flags& flags = *flags_;
    try {
        flags.app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return ExitRequest{0, flags.app.help()};
    } catch (const CLI::CallForAllHelp&) {
        return ExitRequest{0, flags.app.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::ParseError& error) {
        return ExitRequest{
            kUsageError,
            fmt::format("longshot: {}\nRun with --help for more information.", error.what())};
    }

    const bool named = flags.configOption->count() > 0;
    const std::filesystem::path file = named ? flags.configFile : DefaultConfigFile(environment_);
    std::error_code ec;
    // A named file must be there; the default one is optional.
    const bool readFile = named || std::filesystem::exists(file, ec);
    // The layers over `base`: the file, then the flags.
    auto layered = [&](Config config) -> ParseResult {
        if (readFile) {
            if (std::string error = ReadConfigFile(file, config); !error.empty())
                return ExitRequest{kUsageError, "longshot: " + error};
            config.configFile = file;
        }
        for (const auto& [setting, option] : flags.options) {
            if (option->count() == 0) continue;
            std::visit([&](auto member) { config.*member = flags.given.*member; }, setting->field);
        }
        if (config.dataDir.empty()) config.dataDir = DefaultDataDir(environment_);
        return config;
    };
    ParseResult result = layered(Config{});
    auto* config = std::get_if<Config>(&result);
    if (!config) return result;
    // The window as it was left lies under both layers; where it is kept is only known now.
    Config base;
    ApplyWindowState(config->dataDir, base);
    return layered(base);
}

ParseResult ParseCommandLine(int argc, const char* const* argv, Environment environment) {
    CommandLine commandLine(std::move(environment));
    return commandLine.Parse(argc, argv);
}

}  // namespace longshot
