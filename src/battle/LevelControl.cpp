#include "battle/LevelControl.h"

#include "battle/SoldierControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"

namespace longshot {

void LevelControl::SetVisibleSoldier(int, bool) {}
bool LevelControl::GetVisibleSoldier(int) const { return false; }
std::optional<LevelControl::LeagueLook> LevelControl::LookOfGameType(int) const {
    return std::nullopt;
}
void LevelControl::Start() {}
void LevelControl::ApplyLeagueLook(int) {}
void LevelControl::LoadFireClips(int) {}

}  // namespace longshot
