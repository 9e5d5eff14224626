#include "battle/GUIDialControlWind.h"

namespace longshot {

void GUIDialControlWind::Start() {}
void GUIDialControlWind::OnBeginDrag(const PointerEventData&) {}
void GUIDialControlWind::OnDrag(const PointerEventData&) {}

}  // namespace longshot
