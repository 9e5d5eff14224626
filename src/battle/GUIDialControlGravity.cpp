#include "battle/GUIDialControlGravity.h"

namespace longshot {

void GUIDialControlGravity::Start() {}
void GUIDialControlGravity::OnBeginDrag(const PointerEventData&) {}
void GUIDialControlGravity::OnDrag(const PointerEventData&) {}

}  // namespace longshot
