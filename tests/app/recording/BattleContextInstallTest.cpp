// A battle context taken from the real menu with the packed content bundle open, through its
// bytes, and installed into a second, fresh engine on a scratch data directory: the battle scene
// built there reads what the first one read, and the player's data directory is left alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/recording/BattleContext.h"
#include "app/recording/RecordBytes.h"
#include "app/recording/ScratchDataDir.h"
#include "battle/BattleSettings.h"
#include "battle/GUIControl.h"
#include "battle/LevelControl.h"
#include "battle/TouchControl.h"
#include "battle/WeaponSettings.h"
#include "bundle/BundleInfo.h"
#include "menu/MasterFrames.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/LevelLayout.h"
#include "network/NetworkControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuScene.h"
#include "support/TempDir.h"
#include "support/WireFixtures.h"

namespace longshot::recording {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::TempDir;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kContentHost = "content.invalid";  // never contacted: the bundle is cached
constexpr int kMidRangeMaster = 7;                      // game type: master league, mid range

// What the battle's components took from before the battle began.
struct BattleReads {
    std::string weaponName;
    std::vector<double> figures;  // every ballistic figure of the carried gun
    float timeAfterDislocation = 0, timeMissfire = 0, timeJamming = 0;  // the skill bonuses
    std::vector<std::string> fireClips;
    bool helpShown = false;
    bool armourOffered = false;
    std::string helpText;
    int dollars = 0;
    float mouseSensitivity = 0;
    int screenWidth = 0, screenHeight = 0;

    bool operator==(const BattleReads&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BattleReads& r) {
    out << "weapon \"" << r.weaponName << "\" figures";
    for (double f : r.figures) out << ' ' << f;
    out << "; relocation " << r.timeAfterDislocation << " misfire " << r.timeMissfire << " jam "
        << r.timeJamming << "; clips";
    for (const std::string& c : r.fireClips) out << ' ' << c;
    return out << "; help " << r.helpShown << " armour " << r.armourOffered << " \"" << r.helpText
               << "\"; $" << r.dollars << "; mouse " << r.mouseSensitivity << "; " << r.screenWidth
               << " x " << r.screenHeight;
}

// An engine set up as the app sets one up, with the game's scenes; the statics of the game are
// reset when it goes, as the next engine must find them.
class Game {
public:
    explicit Game(int width, int height) {
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        engine.Service<Config>().contentHost = kContentHost;
        engine.SetVersion("1.0.9");
        engine.SetSystemLanguage(SystemLanguage::English);
        engine.SetResolution(width, height, false);
        RegisterGameScenes(engine);
        engine.LoadScene(kMenuSceneName);
        Steps(3);
    }
    ~Game() {
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
        AssetBundle::UnloadAllAssetBundles(true);
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    NetworkControl& Network() { return *GameObject::Find("Network")->GetComponent<NetworkControl>(); }

    GameObject* AnyNamed(std::string_view name) const {
        for (const auto& object : engine.objects())
            if (!object->isBeingDestroyed() && object->name == name) return object.get();
        return nullptr;
    }

    // The battle scene of the mid range, as the match found loads it, a few frames on.
    BattleReads EnterBattle() {
        Network().numberReqGameMode = kMidRangeMaster;
        engine.LoadScene(LevelSceneName(1));
        Steps(3);
        BattleReads reads;
        const auto& weapon = *GameObject::Find("GameSettings")->GetComponent<WeaponSettings>();
        reads.weaponName = weapon.nameWeapon;
#define LONGSHOT_READ_FIGURE(name, weaponType, upgradeType, what) \
    reads.figures.push_back(static_cast<double>(weapon.name));
        LONGSHOT_BALLISTIC_FIGURES(LONGSHOT_READ_FIGURE)
#undef LONGSHOT_READ_FIGURE
        reads.timeAfterDislocation = weapon.timeAfterDislocation;
        reads.timeMissfire = weapon.timeMissfire;
        reads.timeJamming = weapon.timeJamming;
        GameObject& camera = *GameObject::Find("Main Camera");
        for (const auto& clip : camera.GetComponent<LevelControl>()->FireClip)
            reads.fireClips.push_back(clip ? clip->name() : "(silent)");
        const GUIControl& gui = *camera.GetComponent<GUIControl>();
        reads.helpShown = gui.Help && gui.Help->activeInHierarchy();
        reads.armourOffered = !gui.flArmorHide;
        if (GameObject* help = AnyNamed("TextHelp")) reads.helpText = help->GetComponent<Text>()->text;
        reads.dollars = gui.balance;
        reads.mouseSensitivity = camera.GetComponent<TouchControl>()->mouseSensitivity;
        reads.screenWidth = Screen::width();
        reads.screenHeight = Screen::height();
        return reads;
    }

    Engine engine;
};

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under `dir` with its bytes and time stamp.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Snapshot(
    const std::filesystem::path& dir) {
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        files[entry.path().lexically_relative(dir).string()] = {
            entry.is_regular_file() ? FileBytes(entry.path()) : std::string("(dir)"),
            std::filesystem::last_write_time(entry.path())};
    return files;
}

class BattleContextInstall : public ::testing::Test {
protected:
    void SetUp() override { Logging::Memory().Clear(); }
    void TearDown() override {
        PlayerPrefs::Close();
        Caching::SetCacheDirectory({});
    }

    TempDir player;        // the player's data directory
    TempDir scratchPlace;  // where the replay's scratch directory is made
};

TEST_F(BattleContextInstall, TheBattleOfAReplayReadsWhatTheLiveBattleRead) {
    // The player: settings of their own, the packed bundle in their cache, a screen of their own.
    ASSERT_TRUE(PlayerPrefs::Open(player.path()));
    PlayerPrefs::SetInt("hitsCount1", 12);  // past the help screen with mid-range guns: armour
    PlayerPrefs::SetInt("hitsCount2", 3);
    Caching::SetCacheDirectory(player / "bundles");
    ASSERT_EQ(Caching::defaultCache().Store(std::string("http://") + kContentHost +
                                                std::string(kBundleUrlPath),
                                            kBuiltBundleVersion, FileBytes(kBuiltBundlePath)),
              "");

    BattleContext captured;
    BattleReads live;
    {
        Game game(1600, 900);
        game.engine.Service<BattleSettings>().mouseSensitivity = 2.5f;
        game.engine.SetSystemLanguage(SystemLanguage::Russian);
        test::FeedFromMaster(1, 15, test::AuthAnswerBytes(2, kBuiltBundleVersion, "1.0.9"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (game.Network().statusSettingsLoaded <= 0 && std::chrono::steady_clock::now() < deadline) {
            game.Steps(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GT(game.Network().statusSettingsLoaded.load(), 0) << "the bundle did not open";
        // The last gun of the mid range with its barrel at level 1, the fast-reload camouflage,
        // tactics and mechanics learnt.
        const test::Balances balances =
            test::Balances().Usd(1234).EquippedGun(1, 7).Upgrades(1, 6, 0x4000).Camo(4).Skills(6, 7);
        test::FeedFromMaster(2, 20, Bytes(balances.bytes.begin(), balances.bytes.end()));
        game.Steps(1);
        game.Network().numberReqGameMode = kMidRangeMaster;

        captured = CaptureBattleContext(game.engine);
        live = game.EnterBattle();
    }
    PlayerPrefs::Close();

    // The live battle did read the player's own state, not defaults.
    EXPECT_EQ(live.mouseSensitivity, 2.5f);
    EXPECT_TRUE(live.armourOffered);
    EXPECT_FALSE(live.helpShown);
    EXPECT_EQ(live.dollars, 1234);
    EXPECT_FALSE(live.weaponName.empty());
    EXPECT_EQ(live.fireClips.size(), static_cast<std::size_t>(kGunsPerType));
    EXPECT_EQ(captured.bundleVersion, kBuiltBundleVersion);
    EXPECT_EQ(captured.bundleHash.size(), 64u);
    EXPECT_EQ(captured.content.size(), static_cast<std::size_t>(kGunsPerType) + 3)
        << "the mid range's guns and the tables the bundle opens with";

    const auto playerFiles = Snapshot(player.path());

    Bytes header;
    ByteWriter out(header);
    WriteBattleContext(captured, out);
    ByteReader in(header);
    BattleContext replayed;
    std::string error;
    ASSERT_TRUE(ReadBattleContext(in, replayed, error)) << error;
    EXPECT_TRUE(in.atEnd());

    std::filesystem::path scratchPath;
    {
        std::optional<ScratchDataDir> scratch = ScratchDataDir::Make(scratchPlace.path(), error);
        ASSERT_TRUE(scratch) << error;
        scratchPath = scratch->path();
        // As the app opens a replay: everything it writes goes to the scratch directory.
        ASSERT_TRUE(Logging::AttachFile(scratch->path()));
        ASSERT_TRUE(PlayerPrefs::Open(scratch->path()));
        Caching::SetCacheDirectory(scratch->path() / "bundles");
        {
            Game game(1280, 720);
            ASSERT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty()) << "no content of its own";
            ASSERT_TRUE(InstallBattleContext(game.engine, replayed, error)) << error;
            const BattleReads replay = game.EnterBattle();
            EXPECT_EQ(replay, live);
        }
        PlayerPrefs::Close();
        Logging::DetachFile();
        EXPECT_TRUE(std::filesystem::exists(scratchPath / "prefs.db"));
    }
    EXPECT_FALSE(std::filesystem::exists(scratchPath)) << "the scratch directory is removed";
    EXPECT_EQ(Snapshot(player.path()), playerFiles) << "the player's data directory is untouched";
}

// A context that cannot be installed is refused whole: no content is opened and no setting
// changed.
TEST_F(BattleContextInstall, AContextThatCannotBeInstalledChangesNothing) {
    using Kind = BattleContext::SettingValue::Kind;
    const auto setting = [](std::string key, Kind kind, std::int64_t i, double f) {
        BattleContext::SettingValue value;
        value.key = std::move(key);
        value.kind = kind;
        value.i = i;
        value.f = f;
        return value;
    };
    const ZipArchive::Opened built = ZipArchive::FromFile(kBuiltBundlePath);
    ASSERT_TRUE(built.archive) << built.error;
    const std::string levelXp = built.archive->Read(kLevelXpFile).value_or("");
    const auto withSettings = [&](std::vector<BattleContext::SettingValue> settings) {
        BattleContext context;
        context.settings = {setting("hitsCount0", Kind::Int, 40, 0)};
        context.settings.insert(context.settings.end(), settings.begin(), settings.end());
        context.content = {{std::string(kLevelXpFile), Bytes(levelXp.begin(), levelXp.end())}};
        return context;
    };
    struct Case {
        const char* what;
        BattleContext context;
        const char* error;
    };
    std::vector<Case> cases = {
        {"a setting the battle does not read", withSettings({setting("volume", Kind::Int, 3, 0)}),
         "\"volume\" is none the battle reads"},
        {"a setting of the wrong kind", withSettings({setting("language", Kind::Float, 0, 2)}),
         "\"language\" has a kind"},
        {"a mouse factor out of range",
         withSettings({setting("mouse-sensitivity", Kind::Float, 0, std::nan(""))}), "outside 0.1..10"},
        {"a language there is not", withSettings({setting("language", Kind::Int, 99, 0)}),
         "\"language\" is 99"},
        {"content without the tables a bundle opens with", withSettings({}), "is missing from the bundle"},
        {"balances with no menu to hold them", withSettings({}), "load the menu scene first"},
    };
    cases[5].context.balances.assign(128, 0);
    for (Case& c : cases) {
        Engine engine;
        std::string error;
        EXPECT_FALSE(InstallBattleContext(engine, c.context, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty()) << c.what;
        EXPECT_FALSE(PlayerPrefs::HasKey("hitsCount0")) << c.what;
        AssetBundle::UnloadAllAssetBundles(true);
    }
}

}  // namespace
}  // namespace longshot::recording
