/*
 * Prepares a battle level once at start-up and afterwards only answers calls that show, hide or
 * query an avatar. Start finds its partner components, hides the avatars, then passes the game
 * mode to the league look and the gun type to the fire sounds. The look is first worked out as a
 * plain value and then written to the camera and the engine's render settings. Missing objects,
 * records or clips cost only their own part of the level.
 */
#include "battle/LevelControl.h"

#include <string>

#include "battle/FindComponent.h"
#include "battle/GameControl.h"
#include "battle/SoldierControl.h"
#include "menu/content/BundleContent.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/GameType.h"
#include "network/NetworkControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/Resources.h"

namespace longshot {

namespace {

// Channels run from 0 to 1, so 24 of 255 is about 0.094.
constexpr Color kDarkFog{24 / 255.0f, 24 / 255.0f, 24 / 255.0f, 1.0f};
constexpr Color kMistFog{82 / 255.0f, 65 / 255.0f, 53 / 255.0f, 1.0f};

}  // namespace

void LevelControl::Start() {
    NetworkControl = FindComponent<longshot::NetworkControl>("Network");
    GameControl = FindComponent<longshot::GameControl>("Main Camera");

    // An empty scene slot still gets a null entry, so index i means the same firing position here
    // and in soldiers.
    SoldierControl.clear();
    for (const Ref<GameObject>& soldier : soldiers)
        SoldierControl.emplace_back(soldier ? soldier->GetComponent<longshot::SoldierControl>()
                                            : nullptr);
    // The dispatch shows each avatar when a player stands at its position.
    for (const Ref<GameObject>& soldier : soldiers)
        if (soldier) soldier->SetActive(false);

    if (NetworkControl) ApplyLeagueLook(NetworkControl->numberReqGameMode);
    // The gun type is read once, here: a later change of curTypeGame does not reload the clips.
    LoadFireClips(GameControl ? GameControl->curTypeGame : 0);
}

void LevelControl::SetVisibleSoldier(int numberSoldier, bool visible) {
    if (numberSoldier < 0 || numberSoldier >= static_cast<int>(soldiers.size())) return;
    if (GameObject* soldier = soldiers[static_cast<std::size_t>(numberSoldier)].get())
        soldier->SetActive(visible);
}

// Reports the avatar's own active flag; a position out of range or without an avatar counts as
// hidden.
bool LevelControl::GetVisibleSoldier(int numberSoldier) const {
    if (numberSoldier < 0 || numberSoldier >= static_cast<int>(soldiers.size())) return false;
    const GameObject* soldier = soldiers[static_cast<std::size_t>(numberSoldier)].get();
    return soldier && soldier->activeSelf();
}

// Game type 5, for example, is league 1 (3 x 1 + 2) and gets the dark look.
std::optional<LevelControl::LeagueLook> LevelControl::LookOfGameType(int gameType) const {
    const std::optional<GameType> type = GameType::Of(gameType);
    if (!type) return std::nullopt;
    switch (type->league()) {
        case 0: {
            // A default-constructed RenderSettings supplies the plain values, so they need no copy
            // here.
            const RenderSettings plain;
            return LeagueLook{false, std::string(), plain.skybox, plain.fogColor};
        }
        case 1:
            return LeagueLook{true, darkPost, SkyBox[0], kDarkFog};
        default:
            return LeagueLook{true, mistPost, SkyBox[1], kMistFog};
    }
}

void LevelControl::ApplyLeagueLook(int gameType) {
    const std::optional<LeagueLook> look = LookOfGameType(gameType);
    if (!look) return;
    Camera* camera = Camera::main();
    PostProcessing* post = camera ? camera->GetComponent<PostProcessing>() : nullptr;
    if (post) {
        post->profile = look->profile;
        post->SetEnabled(look->postProcessing);
    } else {
        Debug::LogWarning("LevelControl: the main camera has no post-processing to set");
    }
    // Reached without post-processing too, so sky and fog still change with the league.
    RenderSettings& settings = RenderSettings::Of(gameObject().engine());
    settings.skybox = look->sky;
    settings.fogColor = look->fogColor;
}

void LevelControl::LoadFireClips(int gunType) {
    // Filled with nulls before any early return, so every gun number below kGunsPerType stays a
    // valid index.
    FireClip.assign(kGunsPerType, nullptr);
    if (gunType < 0 || gunType >= kGunTypes) return;
    const std::shared_ptr<const ContentSnapshot> content = OpenBundleContent();
    if (!content) return;  // no bundle open: every gun shoots silently
    // A gun whose record or clip is missing shoots silently; the others keep their sounds.
    for (int gun = 0; gun < kGunsPerType; ++gun) {
        const JsonWeapon* record = content->Weapon(gunType, gun);
        if (!record) {
            Debug::LogError("Bundle: {}", content->Missing(WeaponFileName(gunType, gun)));
            continue;
        }
        // A record that names no clip is a silent gun, not an error, so nothing is logged.
        if (record->audioFire.empty()) continue;
        FireClip[static_cast<std::size_t>(gun)] =
            Resources::Load<AudioClip>("AudioDone/" + record->audioFire);
    }
}

}  // namespace longshot
