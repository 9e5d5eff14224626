// The gun store's work on the main thread, between two frames, on the real menu scene with the
// built bundle (opened from the cache, as after the first launch):
// - BM_FirstGunShownWithTheScales: the first gun shown on a fresh menu controller, which reads
//   all 21 weapon files once and computes their figures as delivered and fully upgraded for the
//   scales (one download's work), then shows the gun;
// - BM_StoreRefreshOnBalances: RefreshUIData for one balances record with the store open (the
//   main menu, the new-gun marks of 18 guns and the gun on screen shown again);
// - BM_ContentSnapshotOfTheBundle: the one reading of every record as the cached bundle opens,
//   which the two above no longer repeat.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "bundle/BundleInfo.h"
#include "master/Account.h"
#include "menu/GUIMenuControl.h"
#include "menu/MasterFrames.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/ContentSnapshot.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuScene.h"

namespace longshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kContentHost = "127.0.7.2:9";  // never contacted: the bundle is cached

class StoreScene {
public:
    StoreScene() {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "longshot-bench-menu";
        std::filesystem::create_directories(dir);
        Logging::SetConsole(false);
        PlayerPrefs::DeleteAll();
        Caching::SetCacheDirectory(dir / "bundles");
        std::ifstream in(kBuiltBundlePath, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Caching::defaultCache().Store(std::string("http://") + kContentHost +
                                          "/AssetBundles/Android/weaponsettings",
                                      kBuiltBundleVersion, bytes);
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        engine.Service<Config>().contentHost = kContentHost;
        engine.SetVersion("1.0.9");
        RegisterGameScenes(engine);
        server::Account account = server::NewAccount("hash", "bench", 0);
        account.level = 20;
        account.gunsOwned = {0x7F, 0x7F, 0x7F};
        account.gunUpgrades[0] = 0x1249;  // a level in each line of the gun on screen
        const server::BalancesRecord encoded = server::EncodeBalances(account, 0);
        record.assign(encoded.begin(), encoded.end());
    }
    ~StoreScene() {
        AssetBundle::UnloadAllAssetBundles(true);
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
    }

    // A fresh menu scene with its bundle open and the balances shown: a fresh controller.
    GUIMenuControl& OpenMenu() {
        engine.LoadScene(kMenuSceneName);
        for (int i = 0; i < 3; ++i) engine.Step(kFrame);
        test::FeedFromMaster(nextId++, 15, test::AuthAnswerBytes(2, kBuiltBundleVersion, "1.0.9"));
        while (NetworkControl::_instance->statusSettingsLoaded <= 0) {
            engine.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        test::FeedFromMaster(nextId++, 20, record);
        engine.Step(kFrame);
        return *GameObject::Find("Main Camera")->GetComponent<GUIMenuControl>();
    }

    Engine engine;
    std::vector<std::uint8_t> record;
    std::uint32_t nextId = 1;
};

void BM_FirstGunShownWithTheScales(benchmark::State& state) {
    StoreScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        GUIMenuControl& menu = scene.OpenMenu();
        state.ResumeTiming();
        menu.ShowGunStore(0);
        benchmark::DoNotOptimize(menu.MaximumFigures(2));
    }
}
// A fixed count: each iteration builds a fresh menu scene outside the clock, far longer than the
// timed part, which would otherwise run the case for minutes.
BENCHMARK(BM_FirstGunShownWithTheScales)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_StoreRefreshOnBalances(benchmark::State& state) {
    StoreScene scene;
    GUIMenuControl& menu = scene.OpenMenu();
    menu.ShowGunStore(0);
    BalancesBytes bytes{};
    std::copy(scene.record.begin(), scene.record.end(), bytes.begin());
    const BalancesRecord balances = BalancesRecord::Read(bytes);
    for (auto _ : state) menu.RefreshUIData(balances);
}
BENCHMARK(BM_StoreRefreshOnBalances)->Unit(benchmark::kMicrosecond);

void BM_ContentSnapshotOfTheBundle(benchmark::State& state) {
    const AssetBundle::Loaded loaded = AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath);
    if (!loaded.bundle) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const auto fileText = [&loaded](std::string_view name) { return loaded.bundle->LoadTextAsset(name); };
    for (auto _ : state) benchmark::DoNotOptimize(ContentSnapshot::Read(loaded.bundle->name, fileText));
    AssetBundle::UnloadAllAssetBundles(true);
}
BENCHMARK(BM_ContentSnapshotOfTheBundle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
