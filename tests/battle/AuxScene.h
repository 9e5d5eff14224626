#pragma once
// The small battle scene of BattleScene.h with the rest of the battle camera: GUIControl,
// TouchControl, ScoreControl and EffectsControl on "Main Camera", the score table's widgets, the
// name panel inside the scope overlay, the damage arrow, a tracer and the two impact effects as
// templates, the two dials and the two scope instruments. The soldiers stand on a line in front
// of the camera with "Head" and "Body" colliders on layer 9.
//
//   Main Camera   at (0, 2, 0), looking along +z; the battle components
//   Soldier_i     at (10 i - 20, 0, 50): colliders "Body" (y 0..1.6) and "Head" (y 1.6..1.9)
//   TableScore    BESTSCORE, headers, Row0..4 (Name, Score, Kills, Deaths, KillIcon),
//                 WaitText, WaitTime, GoToMenu (text), SkipButton (text), TextRespawnPrice,
//                 DiamondsCount/TextTotalDiamonds, ZeroTime
//   Optic         PanelName (TextNameTarget), ImageKiller
//   HitIndicator  a widget with a CanvasGroup
//   DialGravity, DialWind   the dials' widgets on the right of the screen
//   DistMeter (a Text), WindIndicator with WindLeft and WindRight (filled Images)
#include <map>
#include <string>

#include "BattleScene.h"
#include "battle/EffectsControl.h"
#include "battle/GUIControl.h"
#include "battle/GUIDialControlGravity.h"
#include "battle/GUIDialControlWind.h"
#include "battle/GUIDistMeter.h"
#include "battle/GUIWindIndicator.h"
#include "battle/ScoreControl.h"
#include "battle/TouchControl.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace longshot::test {

class AuxScene : public BattleScene {
protected:
    static constexpr float kSoldierZ = 50.0f;
    static inline const Color kRowColour{0.2f, 0.3f, 0.4f, 1.0f};

    void SetUp() override {
        BattleScene::SetUp();
        Logging::SetConsole(false);
    }
    void TearDown() override {
        BattleScene::TearDown();
        Logging::SetConsole(true);
    }

    // The names of the room, by slot, and our own slot.
    void Roster(std::map<int, std::string> names, int own) {
        NetworkControl::client->userName = std::move(names);
        NetworkControl::client->numberInRoom = own;
    }

    // Starts the battle on the scene: network, bundle, the first frame.
    void Enter(int gameType = 0, int crystals = 0) {
        StartNetwork(gameType, Balances().EquippedGun(gameType % 3, 1).Crystals(crystals));
        OpenBundle();
        alsoBuild = [this] { BuildAux(); };
        LoadLevel();
    }

    void Frames(int count, float frame = kFrame) {
        for (int i = 0; i < count; ++i) engine.Step(frame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    GUIControl& Display() { return *MainCamera().GetComponent<GUIControl>(); }
    TouchControl& Touch() { return *MainCamera().GetComponent<TouchControl>(); }
    ScoreControl& Score() { return *MainCamera().GetComponent<ScoreControl>(); }
    EffectsControl& Effects() { return *MainCamera().GetComponent<EffectsControl>(); }
    Camera& View() { return *MainCamera().GetComponent<Camera>(); }
    Vector3 Euler() { return MainCamera().transform().eulerAngles(); }

    // Objects of that name in the scene (copies of a template carry its name).
    int Count(const std::string& name) {
        int found = 0;
        for (const auto& object : engine.objects())
            found +=
                object->name == name && object->activeInHierarchy() && !object->isBeingDestroyed();
        return found;
    }

    Ref<GameObject> tableCanvas, hitIndicator, tracer, blood, dirt, dialGravity, dialWind;
    Ref<GameObject> distMeter, windIndicator;

private:
    static GameObject* Widget(const std::string& name, Transform* parent, Vector2 position = {},
                              Vector2 size = {100, 40}) {
        GameObject* object = GameObject::Create(name, parent);
        object->AddComponent<RectTransform>()->Place({0, 0}, position, size);
        return object;
    }
    static Text* TextWidget(const std::string& name, Transform* parent) {
        return Widget(name, parent)->AddComponent<Text>();
    }

    void BuildAux() {
        GameObject& camera = MainCamera();
        camera.transform().SetPosition({0, 2, 0});
        camera.AddComponent<AudioSource>();
        auto* display = camera.AddComponent<GUIControl>();
        camera.AddComponent<TouchControl>()->rnd.Seed(7);
        auto* score = camera.AddComponent<ScoreControl>();
        auto* effects = camera.AddComponent<EffectsControl>();

        // Soldiers on a line across the view, with the colliders a shot or a probe can strike.
        for (int i = 0; i < kSoldiers; ++i) {
            GameObject& avatar = *Level().soldiers[static_cast<std::size_t>(i)];
            avatar.transform().SetPosition({10.0f * static_cast<float>(i) - 20.0f, 0, kSoldierZ});
            for (auto [name, centre, size] :
                 {std::tuple{"Body", Vector3(0, 0.8f, 0), Vector3(0.6f, 1.6f, 0.4f)},
                  std::tuple{"Head", Vector3(0, 1.75f, 0), Vector3(0.3f, 0.3f, 0.3f)}}) {
                GameObject* part = GameObject::Create(name, &avatar.transform());
                part->tag = "Soldier";
                part->layer = 9;
                part->transform().SetLocalPosition(centre);
                part->AddComponent<BoxCollider>()->SetSize(size);
            }
        }

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>()->Stretch();
        Transform* root = &canvas->transform();

        GameObject* table = Widget("TableScore", root, {640, 360}, {800, 500});
        tableCanvas = table;
        Transform* t = &table->transform();
        TextWidget("BESTSCORE", t);
        score->tableCanvas = table;
        score->headerName = TextWidget("HeaderName", t);
        score->headerScore = TextWidget("HeaderScore", t);
        score->headerKills = TextWidget("HeaderKills", t);
        score->headerDeaths = TextWidget("HeaderDeaths", t);
        for (std::size_t row = 0; row < 5; ++row) {
            Transform* r = &Widget("Row" + std::to_string(row), t)->transform();
            score->namePlayer[row] = TextWidget("Name", r);
            score->namePlayer[row]->color = kRowColour;
            score->score[row] = TextWidget("Score", r);
            score->kills[row] = TextWidget("Kills", r);
            score->deaths[row] = TextWidget("Deaths", r);
            score->killIcon[row] = Widget("KillIcon", r);
        }
        score->WaitText = &TextWidget("WaitText", t)->gameObject();
        score->WaitTime = &TextWidget("WaitTime", t)->gameObject();
        TextWidget("Text", &Widget("GoToMenu", t)->transform());
        TextWidget("Text", &Widget("SkipButton", t)->transform());
        TextWidget("TextRespawnPrice", t);
        TextWidget("TextTotalDiamonds", &Widget("DiamondsCount", t)->transform());
        TextWidget("ZeroTime", t);

        GameObject* optic = Widget("Optic", root, {640, 360}, {720, 720});
        display->Optic = optic;
        GameObject* panel = Widget("PanelName", &optic->transform());
        display->TextNameTarget = TextWidget("TextNameTarget", &panel->transform());
        Widget("ImageKiller", &optic->transform());

        GameObject* arrow = Widget("HitIndicator", root, {640, 360}, {200, 200});
        arrow->AddComponent<CanvasGroup>();
        hitIndicator = arrow;

        tracer = engine.CreateTemplate("Tracer");
        blood = engine.CreateTemplate("Blood");
        dirt = engine.CreateTemplate("Dirt");
        effects->Tracer = tracer;
        display->BloodHitEmitter = blood;
        display->DirtHitEmitter = dirt;

        dialGravity = Widget("DialGravity", root, {1000, 100}, {200, 80});
        dialGravity->AddComponent<GUIDialControlGravity>();
        dialWind = Widget("DialWind", root, {1200, 300}, {80, 200});
        dialWind->AddComponent<GUIDialControlWind>();
        distMeter = Widget("DistMeter", root, {640, 200});
        distMeter->AddComponent<Text>();
        distMeter->AddComponent<GUIDistMeter>();
        windIndicator = Widget("WindIndicator", root, {640, 150});
        for (const char* side : {"WindLeft", "WindRight"})
            Widget(side, &windIndicator->transform())->AddComponent<Image>()->type =
                ImageType::Filled;
        windIndicator->AddComponent<GUIWindIndicator>();
    }
};

}  // namespace longshot::test
