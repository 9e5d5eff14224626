#include "battle/ScoreControl.h"

namespace longshot {

void ScoreControl::Start() {}
void ScoreControl::Update() {}
void ScoreControl::newTableScore(std::span<const std::uint8_t>, int, int, int) {}
void ScoreControl::ShowTableScore(bool) {}
void ScoreControl::HideTableScore() {}
void ScoreControl::ShowTableButton() {}

}  // namespace longshot
