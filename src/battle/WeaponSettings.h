#pragma once
// The weapon the local player carries in this battle, on "GameSettings" of a battle scene. Built
// once when the scene is created (Awake, before any start-up) from the equipped gun's record in
// the content bundle, with its bought upgrades, the camouflage bonus and the skill bonuses; it
// fills the scope overlay too. Then only read: the shot trace asks it how far a bullet has
// dropped, the recoil motion how far the gun has kicked. Main thread only.
//
// Distances are scene units, times seconds.
#include <cstdint>
#include <string>

#include "menu/content/BallisticFigures.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace longshot {

struct BalancesRecord;
struct JsonWeapon;
class NetworkControl;

class WeaponSettings : public Component, public BallisticFigures {
public:
    Ref<longshot::NetworkControl> NetworkControl;  // on "Network"
    // The gun's figures (BallisticFigures, public) are the record's with the bought upgrades.
    std::string nameWeapon;
    std::int32_t price = 0;           // copied from the record; not used in battle
    std::int32_t maximumWear = 0;     // wear at which the gun is fully worn
    std::int32_t unlockLevel = 0;     // copied from the record; not used in battle
    float timeAfterDislocation = 15;  // wait before the relocation button works again
    float timeMissfire = 5;           // time to clear a misfire
    float timeJamming = 6;            // time to clear a jam

    // The bullet's vertical offset after travelling d along the line of sight: negative
    // (downward), zero at the muzzle, -maxOffsetInTop from maxDistance on.
    float GetOffsetPerDistance(float d) const;
    // The recoil offset t seconds after a shot: 0 at t = 0, parametrMoveFire at t =
    // timeFireOffset; not clamped, so it falls again beyond.
    float GetOffsetPerTime(float t) const;

    // The steps of the build, for the scene's creation and for tests.
    // Copies the record's settings and applies the upgrades of the mask (bits 3k..3k+2: line k).
    void ApplyRecord(const JsonWeapon& record, std::uint16_t upgradeMask);
    // The camouflage and skill bonuses of the balances record.
    void ApplyBonuses(const BalancesRecord& balances);

protected:
    void Awake() override;

private:
    void FillScopeOverlay(const JsonWeapon& record) const;
};

}  // namespace longshot
