#include "app/App.h"

#include "app/AppFlags.h"
#include "app/AppSettings.h"
#include "app/EmbeddedServers.h"
#include "app/ReplayRun.h"
#include "app/recording/BattleRecorder.h"
#include "app/ServersErrorScreen.h"
#include "app/StopSignals.h"
#include "app/WindowSession.h"
#include "app/WindowStart.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/DumpNotes.h"
#include "app/automation/ScriptSource.h"
#include "app/bot/PlayerDriver.h"
#include "battle/BattleSettings.h"
#include "network/NetworkFigures.h"
#include "platform/ads/DesktopRewardedVideo.h"
#include "platform/ads/RewardedVideoSeam.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/bundles/BundleCache.h"
#include "platform/config/CommandLine.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/device/LinkOpener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/log/Log.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/signin/DesktopSignIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/WidgetTree.h"
#include "scenes/GameScenes.h"
#include "signin/SignInSeam.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <cstdint>
#include <memory>
#include <optional>

namespace longshot {
namespace {

constexpr int kFramesPerSecond = 60;

// The services the game reaches through the engine: the settings, the device's language and
// links, the sign-in and the rewarded video of the desktop, the content bundle's cache, the
// mouse's aim; and the network's figures for the dump.
void InstallPlatformServices(Engine& engine, const Config& config, const AppFlags& flags) {
    engine.Service<Config>() = config;
    engine.SetSystemLanguage(DeviceLanguage(config.language, ProcessEnvironment()));
    LinkOpenerOptions links;
    links.logOnly = flags.headless;
    engine.SetURLOpener(MakeURLOpener(links));

    DesktopSignInOptions signIn;
    signIn.dataDir = config.dataDir;
    signIn.code = config.signinCode;
    signIn.name = config.signinName;
    signIn.fail = config.signinFail;
    engine.Service<SignInSeam>().client = std::make_unique<DesktopSignIn>(signIn, engine);

    DesktopRewardedVideoOptions video;
    // The command line and the file checked the text against the same values; none given
    // leaves the answer to the player at the overlay.
    video.outcome = ParseAdsOutcome(config.adsOutcome);
    engine.Service<RewardedVideoSeam>().video =
        std::make_unique<DesktopRewardedVideo>(video, engine);

    Caching::SetCacheDirectory(config.dataDir / "bundles");

    // Read every frame from the start, so a dump (or F3) shows whole seconds of traffic.
    NetworkFigures& figures = engine.Service<NetworkFigures>();
    engine.Service<automation::DumpNotes>().network = [&figures] {
        return figures.current() ? LinkFiguresLine(*figures.current()) : std::string(kNoNetworkText);
    };
}

void QuitAfterFrames(Engine& engine, int frames) {
    engine.AddHook(FramePoint::FrameEnd, [&engine, frames] {
        if (engine.frameCount() >= frames) engine.Quit();
    });
}

}  // namespace

int RunApp(int argc, const char* const* argv) {
    CommandLine commandLine;
    AppFlags flags;
    AddAppFlags(commandLine.App(), flags);
    AppSettings settings;
    const std::vector<Setting> settingRows = AppSettingRows(settings);
    commandLine.AddSettings(settingRows);
    ParseResult parsed = commandLine.Parse(argc, argv);
    if (auto* exit = std::get_if<ExitRequest>(&parsed)) {
        std::fputs(exit->message.c_str(), exit->code == 0 ? stdout : stderr);
        std::fputs("\n", exit->code == 0 ? stdout : stderr);
        return exit->code;
    }
    Config& config = std::get<Config>(parsed);
    if (flags.version) {
        std::printf("Longshot %s\n", LONGSHOT_VERSION);
        return 0;
    }
    // A file-size limit fails the write that crosses it (the recording stops with a warning)
    // instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!flags.replay.empty()) return RunReplay(flags, config, settings.frameCapBattle);

    // The bot plays by itself: a script driving the same widgets would fight it for them.
    if (flags.bot && !flags.script.empty()) {
        std::fputs("longshot: --bot and --script cannot be given together: the bot plays by "
                   "itself\nRun with --help for more information.\n",
                   stderr);
        return CommandLine::kUsageError;
    }
    // Checked by its row; the menu round takes it as its own type.
    const std::optional<bot::Spend> botSpend = bot::ParseSpend(settings.botSpend);

    std::unique_ptr<automation::ScriptSource> script;
    if (!flags.script.empty() && !(script = automation::OpenScript(flags.script, std::cerr)))
        return CommandLine::kUsageError;

    Logging::AttachFile(config.dataDir);
    WindowStart window = StartWindow(flags, config);
    if (!window.error.empty()) {
        std::fprintf(stderr, "longshot: %s\n", window.error.c_str());
        Logging::DetachFile();
        return 1;
    }
    // Without a window the run is headless, whatever was asked.
    flags.headless = !window.module;
    PlayerPrefs::Open(config.dataDir);
    int status = 0;
    // Made before anything that a signal should stop in order.
    StopSignals stopSignals;
    // Started before the engine and stopped after it, so the game never outlives its servers.
    EmbeddedServers servers;
    const std::string serversError = servers.Start(config, settings.localBattleSeconds);
    if (!serversError.empty()) Debug::LogError("Servers: {}", serversError);
    {
        Engine engine;
        if (!serversError.empty()) ShowServersError(engine, serversError);
        engine.SetVersion(LONGSHOT_VERSION);
        Screen::SetResolution(config.windowWidth, config.windowHeight);
        Audio::SetBackend(std::make_shared<NullAudioBackend>());
        // Touches reach the widgets only through the event system.
        EventSystem::Of(engine);
        InstallPlatformServices(engine, config, flags);
        BattleSettings& battle = engine.Service<BattleSettings>();
        battle.seed = settings.battleSeed;
        battle.mouseSensitivity = flags.mouseSensitivity;
        RegisterGameScenes(engine);
        recording::BattleRecorder recorder(
            engine, {config.dataDir, settings.recordBattles != 0, settings.battleSeed});
        engine.LoadScene("Menu");
        stopSignals.QuitOnSignal(engine);

        std::unique_ptr<automation::AutomationDriver> driver;
        if (script)
            driver = std::make_unique<automation::AutomationDriver>(engine, std::move(script),
                                                                    std::cout, std::cerr);
        if (driver)
            driver->pressing = [&recorder](const Button& button) {
                recorder.ScriptedPress(button.gameObject());
            };
        std::unique_ptr<bot::PlayerDriver> player;
        if (flags.bot) {
            bot::PlayerOptions options;
            options.spend = botSpend.value_or(bot::Spend::All);
            options.gameType = settings.botGameType;
            options.battles = settings.botBattles;
            options.skill = static_cast<float>(settings.botSkill);
            options.seed = static_cast<std::uint32_t>(settings.battleSeed);
            player = std::make_unique<bot::PlayerDriver>(engine, options, std::cout);
        }
        if (flags.frames > 0) {
            QuitAfterFrames(engine, flags.frames);
        } else if (!driver && !player && !window.module) {
            // Nobody can close a headless run from inside: say once how it ends.
            Debug::Log(
                "Headless: the game runs until SIGINT (Ctrl-C) or SIGTERM; --frames N quits "
                "after N frames");
        }

        if (window.module) {
            WindowSession session(engine, *window.module, config, settings.frameCapBattle);
            session.Run();
        } else {
            engine.RunRealtime(0, kFramesPerSecond);
        }

        if (driver) status = driver->Finish();
        if (player) player->Finish();
        if (flags.dumpOnExit) std::cout << DumpWidgets(engine);
        if (!driver && !player) std::printf("Longshot %s\n", engine.version().c_str());
        std::fflush(stdout);
    }
    servers.Stop();
    PlayerPrefs::Close();
    Logging::DetachFile();
    // Told to stop: the status the signal would have given, so callers still see an interrupt.
    if (const int signal = stopSignals.received()) return 128 + signal;
    return status;
}

}  // namespace longshot
