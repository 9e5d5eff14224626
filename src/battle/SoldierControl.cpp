#include "battle/SoldierControl.h"

namespace longshot {

void SoldierControl::SetNumberInRoom(int) {}
void SoldierControl::SetMaterialCamo(int) {}
void SoldierControl::SetAudioFireClip(int) {}
void SoldierControl::SetFireLevelAudio(int) {}
void SoldierControl::SetFlare(int) {}
void SoldierControl::SetHead(int, int) {}
void SoldierControl::SetBinocular(std::uint8_t) {}
void SoldierControl::PlayShot() {}
void SoldierControl::Awake() {}
Routine SoldierControl::SetFlareSmoothly(int) { co_return; }

}  // namespace longshot
