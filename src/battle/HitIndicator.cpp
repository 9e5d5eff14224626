#include "battle/HitIndicator.h"

namespace longshot {

void HitIndicator::Start() {}
void HitIndicator::Update() {}
void HitIndicator::UpdateIndicatorDamage(std::uint8_t, std::uint8_t) {}

}  // namespace longshot
