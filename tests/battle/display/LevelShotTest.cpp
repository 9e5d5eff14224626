// Shots on the real scene "Level_00" at its own avatars: the trace finds the "Head" and "Body"
// hitboxes the builder gives every avatar and reports the avatar's firing position.
#include <gtest/gtest.h>

#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/SoldierControl.h"
#include "battle/WeaponSettings.h"
#include "QueuedRequests.h"
#include "scenes/SceneFixture.h"

namespace longshot::test {
namespace {

class LevelShot : public SceneFixture {
protected:
    // Each call decodes the client's table afresh into its own copy, so a size taken before a shot
    // can be compared with the list after it.
    static std::vector<std::vector<std::uint8_t>> Requests() { return QueuedRequests(); }
};

TEST_F(LevelShot, HeadAndBodyOfARealAvatar) {
    LoadMenu();
    engine.LoadScene("Level_00");
    engine.Step(kFrame);
    ASSERT_EQ(engine.activeSceneName(), "Level_00");
    GameObject& camera = *GameObject::Find("Main Camera");
    auto& gui = *camera.GetComponent<GUIControl>();
    auto& game = *camera.GetComponent<GameControl>();
    auto& level = *camera.GetComponent<LevelControl>();
    auto& weapon = *GameObject::Find("GameSettings")->GetComponent<WeaponSettings>();
    weapon.damage = 40;
    weapon.bulletNumber = 10;
    // With no pause between shots, the second press fires although no engine step separates the
    // two. Two shots out of ten leave the magazine part full, so no reload event joins the
    // requests counted below.
    weapon.timePauseFire = 0;
    game.bulletLastNumber = 10;
    // One entry per avatar, so that index 1, the target's firing position, exists when the hit
    // looks up its hit points.
    game.positionHp.assign(level.soldiers.size(), 100);
    level.SetVisibleSoldier(1, true);
    engine.Step(kFrame);

    Transform& target = level.soldiers[1]->transform();
    const Vector3 head = target.Find(std::string(SoldierControl::kHeadPath) + "/Bip001 Head/Head")
                             ->position();
    const Vector3 chest = target.Find("Bip001/Body")->TransformPoint({0, 0.6f, 0});
    // The trace skips its first 10 units, so the shot is taken from above another avatar and not
    // from close to the target.
    camera.transform().SetPosition(level.soldiers[0]->transform().position() + Vector3::up * 2.4f);

    struct Case {
        Vector3 aim;
        int area;
    };
    for (const Case c : {Case{head, 0}, Case{chest, 1}}) {
        SCOPED_TRACE(c.area);
        camera.transform().LookAt(c.aim);
        const std::size_t before = Requests().size();
        gui.Fire();
        const auto requests = Requests();
        ASSERT_EQ(requests.size(), before + 1);
        const auto& fire = requests.back();
        ASSERT_EQ(fire[0], 3) << "a Fire request";
        EXPECT_EQ(fire[6], 1) << "the avatar's firing position";
        EXPECT_EQ(fire[7], c.area);
        // The request carries the base damage for both areas: the display would show 80 for the
        // head and 20 for the body, yet 40 is sent each time.
        EXPECT_EQ(fire[9], 40);
    }
}

}  // namespace
}  // namespace longshot::test
