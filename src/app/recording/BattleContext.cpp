#include "app/recording/BattleContext.h"

#include <openssl/evp.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include <fmt/format.h>

#include "battle/BattleSettings.h"
#include "menu/content/ContentSnapshot.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/GameType.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

// The context's bytes, little-endian (RecordBytes.h: a byte string is a u32 length, then the
// bytes; a text is a byte string of UTF-8):
//   bytes   balances           empty, or the master's 128-byte balances record
//   u32     settings count     at most kMaxSettings, then for each:
//     text  key                e.g. "hitsCount1"
//     u8    kind               0 absent, 1 int, 2 float, 3 text
//     i64 | f64 | text         the value, by kind; nothing for an absent setting
//   i32     bundle version     as the master named it; 0 with no bundle open
//   text    bundle hash        hex SHA-256 (BundleDigest below); empty with no bundle open
//   u32     content count      at most one record per file of the bundle, then for each:
//     text  name               a file of the bundle, e.g. "2_3.json"
//     bytes text               the file as the bundle holds it

namespace longshot::recording {

namespace {

using SettingValue = BattleContext::SettingValue;
using Kind = SettingValue::Kind;
using ContentRecord = BattleContext::ContentRecord;

// What a header may claim, far above what a battle has: a damaged count or length is refused
// before anything is made of it.
constexpr std::uint32_t kMaxSettings = 64;
constexpr std::size_t kMaxKeyBytes = 64;
constexpr std::size_t kMaxSettingText = 4096;
constexpr std::size_t kHashTextBytes = 64;  // hex SHA-256

// Where a setting the battle reads is kept in a running game.
enum class Place { PlayerPrefs, MouseSensitivity, Language, StartScreenWidth, StartScreenHeight };

struct KnownSetting {
    std::string key;
    Place place;
};

// Soldier hits with a gun type: more than a few and the battle offers armour instead of help.
std::string HitsCountKey(int gunType) { return fmt::format("hitsCount{}", gunType); }

// Every setting a battle reads. The seed is not among them: the recording keeps the one it picked
// for the battle beside the context.
const std::vector<KnownSetting>& KnownSettings() {
    static const std::vector<KnownSetting> known = [] {
        std::vector<KnownSetting> list;
        for (int gunType = 0; gunType < kGunTypes; ++gunType)
            list.push_back({HitsCountKey(gunType), Place::PlayerPrefs});
        list.push_back({"mouse-sensitivity", Place::MouseSensitivity});
        // The battle's texts are in the player's language.
        list.push_back({"language", Place::Language});
        // The battle draws at a resolution made from the screen the game started on, and aims
        // touches by it.
        list.push_back({"start-screen-width", Place::StartScreenWidth});
        list.push_back({"start-screen-height", Place::StartScreenHeight});
        return list;
    }();
    return known;
}

const KnownSetting* FindKnownSetting(std::string_view key) {
    for (const KnownSetting& known : KnownSettings())
        if (known.key == key) return &known;
    return nullptr;
}

NetworkControl* FindNetwork(Engine& engine) {
    GameObject* network = engine.Find("Network");
    return network ? network->GetComponent<NetworkControl>() : nullptr;
}

SettingValue Setting(std::string key, Kind kind) {
    SettingValue setting;
    setting.key = std::move(key);
    setting.kind = kind;
    return setting;
}

SettingValue IntSetting(std::string key, std::int64_t value) {
    SettingValue setting = Setting(std::move(key), Kind::Int);
    setting.i = value;
    return setting;
}

SettingValue CaptureSetting(Engine& engine, const KnownSetting& known) {
    switch (known.place) {
        case Place::PlayerPrefs:
            if (!PlayerPrefs::HasKey(known.key)) return Setting(known.key, Kind::Absent);
            return IntSetting(known.key, PlayerPrefs::GetInt(known.key));
        case Place::MouseSensitivity: {
            SettingValue setting = Setting(known.key, Kind::Float);
            setting.f = engine.Service<BattleSettings>().mouseSensitivity;
            return setting;
        }
        case Place::Language:
            return IntSetting(known.key, static_cast<std::int64_t>(engine.systemLanguage()));
        case Place::StartScreenWidth:
            return IntSetting(known.key, NetworkControl::startScreenWidth);
        case Place::StartScreenHeight:
            return IntSetting(known.key, NetworkControl::startScreenHeight);
    }
    return Setting(known.key, Kind::Absent);
}

// Why `setting` cannot be put where the battle reads it; empty when it can.
std::string RefusalOf(const KnownSetting& known, const SettingValue& setting) {
    const auto wrongKind = [&] { return fmt::format("the setting \"{}\" has a kind it never has", known.key); };
    const auto intIn = [&](std::int64_t low, std::int64_t high) -> std::string {
        if (setting.kind != Kind::Int) return wrongKind();
        if (setting.i < low || setting.i > high)
            return fmt::format("the setting \"{}\" is {}, outside {}..{}", known.key, setting.i, low, high);
        return {};
    };
    switch (known.place) {
        case Place::PlayerPrefs:
            if (setting.kind == Kind::Absent) return {};
            return intIn(INT32_MIN, INT32_MAX);
        case Place::MouseSensitivity:
            if (setting.kind != Kind::Float) return wrongKind();
            if (!(setting.f >= BattleSettings::kMinMouseSensitivity &&
                  setting.f <= BattleSettings::kMaxMouseSensitivity))
                return fmt::format("the setting \"{}\" is {}, outside {}..{}", known.key, setting.f,
                                   BattleSettings::kMinMouseSensitivity,
                                   BattleSettings::kMaxMouseSensitivity);
            return {};
        case Place::Language:
            return intIn(0, static_cast<std::int64_t>(SystemLanguage::Other));
        case Place::StartScreenWidth:
        case Place::StartScreenHeight:
            return intIn(0, INT32_MAX);
    }
    return wrongKind();
}

void InstallSetting(Engine& engine, const KnownSetting& known, const SettingValue& setting) {
    switch (known.place) {
        case Place::PlayerPrefs:
            if (setting.kind == Kind::Absent) {
                PlayerPrefs::DeleteKey(known.key);
            } else {
                PlayerPrefs::SetInt(known.key, static_cast<int>(setting.i));
            }
            return;
        case Place::MouseSensitivity:
            engine.Service<BattleSettings>().mouseSensitivity = static_cast<float>(setting.f);
            return;
        case Place::Language:
            engine.SetSystemLanguage(static_cast<SystemLanguage>(setting.i));
            return;
        case Place::StartScreenWidth:
            NetworkControl::startScreenWidth = static_cast<std::int32_t>(setting.i);
            return;
        case Place::StartScreenHeight:
            NetworkControl::startScreenHeight = static_cast<std::int32_t>(setting.i);
            return;
    }
}

// The files of the bundle the battle scene of `gunType` reads: every gun of the type (the carried
// one's figures, every one's fire sound), and the tables without which the bundle does not open.
std::vector<std::string> BattleContentFiles(int gunType) {
    std::vector<std::string> files;
    for (int gun = 0; gun < kGunsPerType; ++gun) files.push_back(WeaponFileName(gunType, gun));
    files.emplace_back(kLevelXpFile);
    files.emplace_back(kPriceCrystalUsdFile);
    files.emplace_back(kLevelKofBonusFile);
    return files;
}

std::shared_ptr<AssetBundle> OpenContentBundle() {
    for (const std::shared_ptr<AssetBundle>& bundle : AssetBundle::GetAllLoadedAssetBundles())
        if (bundle->name == kBundleName) return bundle;
    return nullptr;
}

// The bundle's digest: SHA-256 over every file the game knows it by, in name order, each as its
// name, whether it is there, and its text (lengths before texts), so it names the bundle's
// content whatever archive it came packed in. Empty if the digest cannot be made.
std::string BundleDigest(const AssetBundle& bundle) {
    std::vector<std::uint8_t> message;
    ByteWriter out(message);
    for (const std::string& name : BundleFileNames()) {
        out.Text(name);
        const std::optional<std::string> text = bundle.LoadTextAsset(name);
        out.U8(text ? 1 : 0);
        if (text) out.Text(*text);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(message.data(), message.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// The records packed as an archive in memory, stored rather than deflated: it never leaves the
// process. Nothing, with `error` set, if libzip refuses.
std::optional<std::string> PackArchive(const std::vector<ContentRecord>& content, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_CREATE | ZIP_TRUNCATE, &zipError) : nullptr;
    if (!archive) {
        error = std::string("the content cannot be packed: ") + zip_error_strerror(&zipError);
        if (buffer) zip_source_free(buffer);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    zip_source_keep(buffer);  // the archive is read back out of it after the close
    const auto fail = [&](std::string_view what) {
        error = fmt::format("the content cannot be packed: {}: {}", what, zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(buffer);
        return std::nullopt;
    };
    for (const ContentRecord& record : content) {
        // The bytes stay in `content` until the close, which is when libzip reads them.
        zip_source_t* file = zip_source_buffer(archive, record.bytes.data(), record.bytes.size(), 0);
        const zip_int64_t index =
            file ? zip_file_add(archive, record.name.c_str(), file, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (file) zip_source_free(file);
            return fail(record.name);
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) < 0) return fail("closing");

    std::string bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        zip_source_open(buffer) == 0) {
        bytes.resize(static_cast<std::size_t>(stat.size));
        const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
        zip_source_close(buffer);
        if (read != static_cast<zip_int64_t>(stat.size)) bytes.clear();
    }
    zip_source_free(buffer);
    if (bytes.empty()) {
        error = "the content cannot be packed: the archive could not be read back";
        return std::nullopt;
    }
    return bytes;
}

bool IsBundleFile(std::string_view name) {
    const std::vector<std::string> names = BundleFileNames();
    return std::binary_search(names.begin(), names.end(), name);
}

bool ReadSetting(ByteReader& in, SettingValue& setting, std::string& error) {
    setting.key = in.Text(kMaxKeyBytes);
    const std::uint8_t kind = in.U8();
    if (!in.ok()) {
        error = "the battle context's settings are cut short";
        return false;
    }
    switch (kind) {
        case static_cast<std::uint8_t>(Kind::Absent):
            break;
        case static_cast<std::uint8_t>(Kind::Int):
            setting.i = in.I64();
            break;
        case static_cast<std::uint8_t>(Kind::Float):
            setting.f = in.F64();
            break;
        case static_cast<std::uint8_t>(Kind::Text):
            setting.text = in.Text(kMaxSettingText);
            break;
        default:
            error = fmt::format("the battle context's setting \"{}\" is of kind {}, which no setting is",
                                setting.key, kind);
            return false;
    }
    setting.kind = static_cast<Kind>(kind);
    if (!in.ok()) {
        error = fmt::format("the battle context's setting \"{}\" is cut short", setting.key);
        return false;
    }
    return true;
}

}  // namespace

BattleContext CaptureBattleContext(Engine& engine) {
    BattleContext context;
    NetworkControl* network = FindNetwork(engine);
    if (network) {
        const BalancesBytes& bytes = network->inputDataBalances.load()->bytes;
        context.balances.assign(bytes.begin(), bytes.end());
    }
    for (const KnownSetting& known : KnownSettings())
        context.settings.push_back(CaptureSetting(engine, known));

    // Without a bundle the battle carries the default weapon and shoots silently; a replay does
    // the same with no content.
    const std::shared_ptr<AssetBundle> bundle = OpenContentBundle();
    if (!bundle) return context;
    if (network) context.bundleVersion = network->CurrentAuthAnswer().versionBundleWeaponSettings;
    context.bundleHash = BundleDigest(*bundle);
    // The battle scene is the one of the searched game type's range, the close range otherwise.
    const int gunType = network ? RangeOr(network->numberReqGameMode, 0) : 0;
    for (const std::string& name : BattleContentFiles(gunType)) {
        const std::optional<std::string> text = bundle->LoadTextAsset(name);
        if (!text) continue;  // the battle finds it missing, as it did live
        context.content.push_back({name, std::vector<std::uint8_t>(text->begin(), text->end())});
    }
    return context;
}

void WriteBattleContext(const BattleContext& context, ByteWriter& out) {
    out.Bytes(context.balances);
    out.U32(static_cast<std::uint32_t>(context.settings.size()));
    for (const SettingValue& setting : context.settings) {
        out.Text(setting.key);
        out.U8(static_cast<std::uint8_t>(setting.kind));
        switch (setting.kind) {
            case Kind::Absent:
                break;
            case Kind::Int:
                out.I64(setting.i);
                break;
            case Kind::Float:
                out.F64(setting.f);
                break;
            case Kind::Text:
                out.Text(setting.text);
                break;
        }
    }
    out.I32(context.bundleVersion);
    out.Text(context.bundleHash);
    out.U32(static_cast<std::uint32_t>(context.content.size()));
    for (const ContentRecord& record : context.content) {
        out.Text(record.name);
        out.Bytes(record.bytes);
    }
}

bool ReadBattleContext(ByteReader& in, BattleContext& context, std::string& error) {
    BattleContext read;
    const auto balances = in.Bytes(kBalancesRecordSize);
    if (!in.ok()) {
        error = "the battle context's balances are cut short or longer than a balances record";
        return false;
    }
    if (!balances.empty() && balances.size() != kBalancesRecordSize) {
        error = fmt::format("the battle context's balances are {} bytes, not {}", balances.size(),
                            kBalancesRecordSize);
        return false;
    }
    read.balances.assign(balances.begin(), balances.end());

    const std::uint32_t settings = in.U32();
    if (!in.ok() || settings > kMaxSettings) {
        error = in.ok() ? fmt::format("the battle context claims {} settings, more than {}", settings,
                                      kMaxSettings)
                        : "the battle context is cut short before its settings";
        return false;
    }
    std::set<std::string, std::less<>> keys;
    for (std::uint32_t i = 0; i < settings; ++i) {
        SettingValue setting;
        if (!ReadSetting(in, setting, error)) return false;
        if (!keys.insert(setting.key).second) {
            error = fmt::format("the battle context has the setting \"{}\" twice", setting.key);
            return false;
        }
        read.settings.push_back(std::move(setting));
    }

    read.bundleVersion = in.I32();
    read.bundleHash = in.Text(kHashTextBytes);
    const std::uint32_t records = in.U32();
    const std::size_t bundleFiles = BundleFileNames().size();
    if (!in.ok() || records > bundleFiles) {
        error = in.ok() ? fmt::format("the battle context claims {} content records; the bundle has {} files",
                                      records, bundleFiles)
                        : "the battle context's bundle version or hash is cut short";
        return false;
    }
    std::set<std::string, std::less<>> names;
    for (std::uint32_t i = 0; i < records; ++i) {
        ContentRecord record;
        record.name = in.Text(kMaxKeyBytes);
        const auto bytes = in.Bytes(ZipArchive::maxEntryBytes);
        if (!in.ok()) {
            error = "the battle context's content is cut short";
            return false;
        }
        if (!IsBundleFile(record.name)) {
            error = fmt::format("the battle context's content record \"{}\" is no file of the bundle",
                                record.name);
            return false;
        }
        if (!names.insert(record.name).second) {
            error = fmt::format("the battle context has the content record \"{}\" twice", record.name);
            return false;
        }
        record.bytes.assign(bytes.begin(), bytes.end());
        read.content.push_back(std::move(record));
    }
    context = std::move(read);
    return true;
}

// Checked whole before anything is changed, so a context that cannot be installed leaves the
// engine as it found it.
bool InstallBattleContext(Engine& engine, const BattleContext& context, std::string& error) {
    std::vector<std::pair<const KnownSetting*, const SettingValue*>> settings;
    for (const SettingValue& setting : context.settings) {
        const KnownSetting* known = FindKnownSetting(setting.key);
        if (!known) {
            error = fmt::format("the setting \"{}\" is none the battle reads", setting.key);
            return false;
        }
        if (std::string refusal = RefusalOf(*known, setting); !refusal.empty()) {
            error = std::move(refusal);
            return false;
        }
        settings.emplace_back(known, &setting);
    }
    NetworkControl* network = FindNetwork(engine);
    if (!context.balances.empty()) {
        if (context.balances.size() != kBalancesRecordSize) {
            error = fmt::format("the balances are {} bytes, not {}", context.balances.size(),
                                kBalancesRecordSize);
            return false;
        }
        // The battle reads them from the controller the menu scene makes.
        if (!network) {
            error = "the balances need the NetworkControl on \"Network\": load the menu scene first";
            return false;
        }
    }

    std::optional<ZipArchive::Opened> content;
    if (!context.content.empty()) {
        std::optional<std::string> archive = PackArchive(context.content, error);
        if (!archive) return false;
        content = ZipArchive::FromMemory(std::move(*archive));
        if (!content->archive) {
            error = "the content cannot be opened: " + content->error;
            return false;
        }
        // Read before it is opened as the bundle, as the menu reads a bundle when it opens:
        // content that does not read is refused here, naming its file, not by whichever battle
        // component meets it first.
        const ZipArchive& zipped = *content->archive;
        const OpenedContent opened = ContentSnapshot::Read(
            std::string(kBundleName), [&zipped](std::string_view name) { return zipped.Read(name); });
        if (!opened.content) {
            error = "the content does not read: " + opened.error;
            return false;
        }
    }

    if (content) {
        // At most one archive of the name is open; the menu closes an earlier one the same way.
        if (std::shared_ptr<AssetBundle> open = OpenContentBundle()) open->Unload(true);
        AssetBundle::Loaded loaded = AssetBundle::Load(std::string(kBundleName), std::move(*content));
        if (!loaded.bundle) {
            error = "the content cannot be opened: " + loaded.error;
            return false;
        }
    }
    if (!context.balances.empty()) {
        const std::span<const std::uint8_t, kBalancesRecordSize> record(context.balances.data(),
                                                                       kBalancesRecordSize);
        network->inputDataBalances.store(std::make_shared<const BalancesRecord>(BalancesRecord::Read(record)));
    }
    for (const auto& [known, setting] : settings) InstallSetting(engine, *known, *setting);
    return true;
}

}  // namespace longshot::recording
