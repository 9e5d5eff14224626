#pragma once
// The level of a battle scene, on "Main Camera": the soldier avatars at the fixed firing
// positions (the index is the position number), the look of the league (post-processing, sky,
// fog) and the fire sounds of the seven guns of the battle's gun type. The network controller's
// dispatch shows, hides and dresses the avatars through it. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace longshot {

class AudioClip;
class GameControl;
class GameObject;
class NetworkControl;
class SoldierControl;

class LevelControl : public Component {
public:
    // What a league's battle looks like. Every field is set on every start, so no part of one
    // battle's look stays on for the next (the render settings outlive the scene).
    struct LeagueLook {
        bool postProcessing = false;  // the camera's post-processing stack on or off
        std::string profile;          // its profile when on
        Material sky;
        Color fogColor;
        friend bool operator==(const LeagueLook&, const LeagueLook&) = default;
    };

    Ref<longshot::NetworkControl> NetworkControl;  // absent without the object "Network"
    Ref<longshot::GameControl> GameControl;
    std::vector<Ref<GameObject>> soldiers;  // set in the scene: one avatar per firing position
    std::vector<Ref<longshot::SoldierControl>> SoldierControl;  // the avatar of each soldier
    std::vector<Material> MatCamo;  // set in the scene: one material per camouflage number
    // Fire sound of each gun of the battle's gun type, by gun number; null: the gun is silent.
    std::vector<std::shared_ptr<const AudioClip>> FireClip;
    std::string darkPost, mistPost;  // set in the scene: post-processing profiles of leagues 1, 2
    std::array<Material, 2> SkyBox;  // set in the scene: the skies of leagues 1 and 2

    void SetVisibleSoldier(int numberSoldier, bool visible);
    bool GetVisibleSoldier(int numberSoldier) const;

    // The look for game type m (3 x league + range): bronze the plain look the engine starts
    // with (no post-processing, its default sky and fog colour), silver darkPost with the first
    // sky, master mistPost with the second. Nothing for a game type outside 0..8, which leaves
    // the scene as it is.
    std::optional<LeagueLook> LookOfGameType(int gameType) const;

protected:
    void Start() override;

private:
    void ApplyLeagueLook(int gameType);
    void LoadFireClips(int gunType);
};

}  // namespace longshot
