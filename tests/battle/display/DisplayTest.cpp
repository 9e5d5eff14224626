// The display's own rules: the clock, the blood overlay, the dials, the help screen and the
// armour offer with the ready message, the respawn prices, relocation and the blackout.
#include <algorithm>
#include <cmath>

#include "DisplayScene.h"

namespace longshot::test {
namespace {

constexpr int kLevelLoadDone = 18, kDislocation = 29, kBuyArmor = 31, kRequestRespawn = 34;

class Display : public DisplayScene {};

TEST_F(Display, SetTimeShowsTheTimeLeft) {
    Build();
    struct Case {
        int elapsed;
        const char* shown;
    };
    for (const Case c : {Case{0, "2:30"}, Case{91, "0:59"}, Case{85, "1:05"}, Case{149, "0:01"},
                         Case{150, "0:00"}, Case{255, "0:00"}}) {
        gui->SetTime(static_cast<std::uint8_t>(c.elapsed));
        EXPECT_EQ(TextOf(gui->Timetext), c.shown) << c.elapsed;
    }
}

// Each loss of hit points flashes the overlay and lets it settle at 1 - hp / 100.
TEST_F(Display, BloodOverlaySettlesByTheHitPointsLeft) {
    Build();
    game->positionInLevel = 0;  // placed: hits flash
    struct Case {
        int hp;
        float alpha;
    };
    for (const Case c : {Case{90, 0.1f}, Case{30, 0.7f}, Case{5, 0.95f}}) {
        game->hp = c.hp;
        engine.Step(kFrame);
        EXPECT_GT(gui->ImageBloodScreen->color.a, 0.9f) << "the flash";
        Frames(0.6f);
        EXPECT_NEAR(gui->ImageBloodScreen->color.a, c.alpha, 0.02f) << c.hp;
    }
    // A spawn clears it; 100 hit points or more leave no trace.
    game->hp = 100;
    gui->ResetBloodBullet();
    EXPECT_EQ(gui->ImageBloodScreen->color.a, 0.0f);
    game->hp = 128;
    engine.Step(kFrame);
    EXPECT_EQ(gui->ImageBloodScreen->color.a, 0.0f);
}

TEST_F(Display, DialsStopAtTheirLimits) {
    Build();
    struct Case {
        bool gravity, plus;
        int from, to;
    };
    for (const Case c : {Case{true, true, 0, 1}, Case{true, true, 20, 20}, Case{true, false, 0, 0},
                         Case{true, false, 20, 19}, Case{false, true, 35, 36},
                         Case{false, true, 36, 36}, Case{false, false, 0, 0},
                         Case{false, false, 18, 17}}) {
        std::int32_t& dial = c.gravity ? gui->dialGravityInt : gui->dialWindInt;
        dial = c.from;
        gui->SetDial(c.gravity, c.plus);
        EXPECT_EQ(dial, c.to) << (c.gravity ? "gravity " : "wind ") << c.from << (c.plus ? "+" : "-");
        const auto& face = (c.gravity ? gui->DialGravityImage : gui->DialWindImage)->sprite;
        EXPECT_EQ(face->name, (c.gravity ? "gravity" : "wind") + std::to_string(c.to));
    }
}

// Nine soldier hits with the gun type: the help screen, no armour offer, ready once the help
// closes. Ten: no help, the offer, ready when it times out or both armours are bought.
TEST_F(Display, HelpScreenOrArmourOfferDecidesTheReadyMessage) {
    PlayerPrefs::SetInt("hitsCount0", 9);
    Build();
    EXPECT_TRUE(Shown("Help"));
    EXPECT_FALSE(Shown("ArmorMenu"));
    Frames(6);
    EXPECT_TRUE(RequestCodes().empty());
    gui->HelpHide();
    gui->HelpHide();
    EXPECT_EQ(RequestCodes(), std::vector<int>{kLevelLoadDone});
    EXPECT_FALSE(Shown("Help"));
}

// The soldier hits are counted by gun type, and the battle's gun type decides: the range of the
// game type searched (5 is the long range of the silver league).
struct HitsByGunType {
    int gameType;
    int hits0, hits1, hits2;
    bool help;
};

class HelpOrArmour : public DisplayScene, public testing::WithParamInterface<HitsByGunType> {};

TEST_P(HelpOrArmour, TheHitsOfTheBattlesGunTypeDecide) {
    const HitsByGunType c = GetParam();
    PlayerPrefs::SetInt("hitsCount0", c.hits0);
    PlayerPrefs::SetInt("hitsCount1", c.hits1);
    PlayerPrefs::SetInt("hitsCount2", c.hits2);
    Build([this, c] { network->numberReqGameMode = c.gameType; });
    EXPECT_EQ(game->curTypeGame, c.gameType % 3);
    EXPECT_EQ(Shown("Help"), c.help);
    EXPECT_EQ(Shown("ArmorMenu"), !c.help);
}

INSTANTIATE_TEST_SUITE_P(GameTypes, HelpOrArmour,
                         testing::Values(HitsByGunType{5, 10, 10, 9, true},
                                         HitsByGunType{5, 0, 0, 10, false},
                                         HitsByGunType{4, 10, 9, 10, true},
                                         HitsByGunType{1, 0, 10, 0, false}));

class ArmourOffer : public DisplayScene, public testing::WithParamInterface<bool> {};

TEST_P(ArmourOffer, EndsWithTheTimeOrBothArmours) {
    const bool buyBoth = GetParam();
    PlayerPrefs::SetInt("hitsCount0", 10);
    balances.Usd(150);
    Build();
    EXPECT_FALSE(Shown("Help"));
    EXPECT_TRUE(Shown("ArmorMenu"));
    EXPECT_EQ(GameObject::Find("BalanceArmorText")->GetComponent<Text>()->text, "$ 150");
    if (buyBoth) {
        gui->SendCMDBuyArmor(0);
        gui->SendCMDBuyArmor(0);  // sent again; the server decides, nothing more is marked
        EXPECT_EQ(gui->balance, 50);
        gui->SendCMDBuyArmor(1);
        EXPECT_EQ(gui->balance, 0);
        EXPECT_EQ(GameObject::Find("BalanceArmorText")->GetComponent<Text>()->text, "$ 0");
        EXPECT_TRUE(Shown("CheckMarkBody"));
        EXPECT_TRUE(Shown("CheckMarkHelmet"));
        engine.Step(kFrame);
        EXPECT_EQ(RequestCodes(), (std::vector<int>{kBuyArmor, kBuyArmor, kBuyArmor, kLevelLoadDone}));
    } else {
        Frames(4.5f);
        EXPECT_EQ(GameObject::Find("TimeTextAdditionalArmor")->GetComponent<Text>()->text, "0");
        EXPECT_TRUE(RequestCodes().empty());
        Frames(1);
        EXPECT_EQ(RequestCodes(), std::vector<int>{kLevelLoadDone});
    }
    EXPECT_FALSE(Shown("ArmorMenu"));
    gui->HelpHide();
    Frames(6);
    const auto codes = RequestCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kLevelLoadDone), 1);
}

INSTANTIATE_TEST_SUITE_P(TimeOutOrBoth, ArmourOffer, testing::Bool());

TEST_F(Display, RespawnPricesDoubleWithinABattle) {
    Build();
    score->crystalInt = 6;
    EXPECT_EQ(gui->GetPriceRespawn(), "1");
    gui->RequestRespawn();
    EXPECT_EQ(gui->GetPriceRespawn(), "2");
    gui->RequestRespawn();
    EXPECT_EQ(gui->GetPriceRespawn(), "4");
    gui->RequestRespawn();  // 3 crystals left: refused, nothing sent
    EXPECT_EQ(score->crystalInt, 3);
    EXPECT_EQ(gui->GetPriceRespawnInt(), 4);
    EXPECT_EQ(RequestCodes(), (std::vector<int>{kRequestRespawn, kRequestRespawn}));
}

float BlackOutAlpha() {
    return GameObject::Find("BlackOut")->GetComponent<CanvasGroup>()->alpha;
}

// The blackout falls at the request; an accepted move lifts it at once, a refused one when the
// cooldown ends, so the screen is never left black. Presses during the cooldown are ignored.
TEST_F(Display, RelocationBlackOutLiftsEvenWhenRefused) {
    Build([this] { weapon->timeAfterDislocation = 3; });
    gui->SendCMDDislocation();
    Frames(0.6f);
    EXPECT_EQ(BlackOutAlpha(), 1.0f);
    gui->SendCMDDislocation();
    EXPECT_EQ(RequestCodes(), std::vector<int>{kDislocation});
    EXPECT_NEAR(gui->ButtonDislocationImageCircleWhite->fillAmount, 0.6f / 3, 0.02f);

    Frames(2.5f);  // the server never moved us
    EXPECT_FALSE(gui->flDislocation);
    EXPECT_EQ(gui->ButtonDislocationImageCircleWhite->fillAmount, 1.0f);
    Frames(0.6f);
    EXPECT_EQ(BlackOutAlpha(), 0.0f);

    gui->SendCMDDislocation();  // accepted this time
    Frames(0.2f);
    gui->HideBlackOut();
    Frames(0.6f);
    EXPECT_EQ(BlackOutAlpha(), 0.0f) << "the fade-in does not outlast the fade-out";
    EXPECT_EQ(RequestCodes(), (std::vector<int>{kDislocation, kDislocation}));
}

// The ring fills with the fire pause after a shot (1 s here) and with the reload after the last
// cartridge (2 s), and goes when each ends; the relocation ring fills with its cooldown.
TEST_F(Display, TheRingsFillWithThePauseTheReloadAndTheCooldown) {
    Build([this] {
        weapon->bulletNumber = 2;
        weapon->timeAfterDislocation = 4;
    });
    GameObject::Find("Main Camera")->transform().SetPosition({0, 0, 0});
    const Image& ring = *gui->RingProgressBar->GetComponent<Image>();
    gui->Fire();
    Frames(0.5f);
    EXPECT_TRUE(gui->RingProgressBar->activeSelf());
    EXPECT_NEAR(ring.fillAmount, 0.5f, 0.02f) << "half the fire pause";
    Frames(0.6f);
    EXPECT_FALSE(gui->RingProgressBar->activeSelf());

    gui->Fire();  // the last cartridge: the reload follows
    Frames(0.5f);
    EXPECT_TRUE(gui->RingProgressBar->activeSelf());
    EXPECT_NEAR(ring.fillAmount, 0.25f, 0.02f) << "a quarter of the reload";
    EXPECT_EQ(game->bulletLastNumber, 0);
    Frames(1.6f);
    EXPECT_FALSE(gui->RingProgressBar->activeSelf());
    EXPECT_EQ(game->bulletLastNumber, 2);

    gui->SendCMDDislocation();
    Frames(1.0f);
    EXPECT_NEAR(gui->ButtonDislocationImageCircleWhite->fillAmount, 0.25f, 0.02f);
}

// A reload of no length and a cooldown of none end at once: the magazine is full at the next
// frame, the ring gone, and the relocation ring full rather than 0 / 0.
TEST_F(Display, ZeroTimesEndAtOnce) {
    Build([this] {
        weapon->timeReload = 0;
        weapon->timeAfterDislocation = 0;
        weapon->timePauseFire = 0;
    });
    game->bulletLastNumber = 1;
    GameObject::Find("Main Camera")->transform().SetPosition({0, 0, 0});
    gui->Fire();
    gui->SendCMDDislocation();
    engine.Step(kFrame);
    EXPECT_FALSE(gui->RingProgressBar->activeSelf());
    EXPECT_EQ(gui->ButtonDislocationImageCircleWhite->fillAmount, 1.0f);
    EXPECT_FALSE(gui->flDislocation);
    EXPECT_EQ(game->bulletLastNumber, 5);
}

// The name under the cross-hair, and the killer mark only beside the revenge target.
TEST_F(Display, NicknameAndRevengeMark) {
    Build();
    NetworkControl::client->userName = {{1, "alpha"}, {2, "bravo"}};
    game->numberInRoomForRevenge = 1;
    // Both lie inside the scope overlay, which the test leaves hidden: their own flags count.
    gui->ShowNicknameAndRevenge(true, 1);
    EXPECT_TRUE(gui->PanelName->activeSelf() && gui->ImageKiller->activeSelf());
    EXPECT_EQ(gui->TextNameTarget->text, "alpha");
    gui->ShowNicknameAndRevenge(true, 2);
    EXPECT_FALSE(gui->ImageKiller->activeSelf());
    EXPECT_EQ(gui->TextNameTarget->text, "bravo");
    gui->ShowNicknameAndRevenge(true, 4);  // no name in the roster: none shown, none added
    EXPECT_EQ(gui->TextNameTarget->text, "");
    EXPECT_EQ(NetworkControl::client->userName.size(), 2u);
    gui->ShowNicknameAndRevenge(false, 0);
    EXPECT_FALSE(gui->PanelName->activeSelf() || gui->ImageKiller->activeSelf());
}

// The end of the battle: the controls go. (The results flag the dispatch has just set goes to
// disk from the dispatch, after its lock: see the snapshot procedure's tests.)
TEST_F(Display, EndOfBattleHidesTheControls) {
    Build();
    gui->SetBinocularOff();
    gui->HideAllGUI();
    for (const auto* object : {&gui->Optic, &gui->ButtonFire, &gui->TextBulletNumber,
                               &gui->ButtonBinocularOn, &gui->RingProgressBar})
        EXPECT_FALSE((*object)->activeSelf()) << (*object)->name;
}

TEST_F(Display, ScopeAndBinocularViews) {
    Build();
    for (const bool binoculars : {true, false, true}) {
        binoculars ? gui->SetBinocularOn() : gui->SetBinocularOff();
        EXPECT_EQ(Camera::main()->fieldOfView, binoculars ? 60 : 12);
        EXPECT_EQ(gui->Binocular->activeSelf(), binoculars);
        EXPECT_EQ(gui->ButtonBinocularOff->activeSelf(), binoculars);
        for (const auto* scopeOnly :
             {&gui->ButtonBinocularOn, &gui->Optic, &gui->TextBulletNumber, &gui->ButtonFire})
            EXPECT_EQ((*scopeOnly)->activeSelf(), !binoculars) << (*scopeOnly)->name;
        EXPECT_EQ(NetworkControl::client->flBinoculars.load(), binoculars);
    }
}

}  // namespace
}  // namespace longshot::test
