#include "battle/RotateSoldier.h"

namespace longshot {

void RotateSoldier::Start() {}
void RotateSoldier::Update() {}

}  // namespace longshot
