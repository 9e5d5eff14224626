#include "battle/EffectsControl.h"

namespace longshot {

void EffectsControl::Start() {}
void EffectsControl::Update() {}
void EffectsControl::CreateTracerBloodOrGround(const FireRelayBytes&) {}
void EffectsControl::CreateBotTracerBloodOrGround(std::uint8_t, std::uint8_t, std::uint8_t) {}
void EffectsControl::UpdateIndicatorDamage(std::uint8_t, std::uint8_t) {}
void EffectsControl::Record(const ShotCall&) {}
GameObject* EffectsControl::Soldier(int) { return nullptr; }

}  // namespace longshot
