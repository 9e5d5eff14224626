#include "app/recording/BattleContext.h"

#include "platform/engine/Engine.h"

namespace longshot::recording {

BattleContext CaptureBattleContext(Engine&) { return {}; }

void WriteBattleContext(const BattleContext&, ByteWriter&) {}

bool ReadBattleContext(ByteReader&, BattleContext& context, std::string&) {
    context = {};
    return true;
}

bool InstallBattleContext(Engine&, const BattleContext&, std::string&) { return true; }

}  // namespace longshot::recording
