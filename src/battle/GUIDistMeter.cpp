#include "battle/GUIDistMeter.h"

namespace longshot {

void GUIDistMeter::Start() {}
void GUIDistMeter::Update() {}
std::string GUIDistMeter::Reading(float, int) { return "---"; }

}  // namespace longshot
