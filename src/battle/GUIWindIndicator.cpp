#include "battle/GUIWindIndicator.h"

namespace longshot {

void GUIWindIndicator::Start() {}
void GUIWindIndicator::Update() {}
float GUIWindIndicator::CrossWind(int, float) { return 0; }

}  // namespace longshot
