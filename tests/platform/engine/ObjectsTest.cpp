// Finding objects, copying them from templates, destroying them, and handles to them.
#include "Recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace longshot::test {
namespace {

// root / Panel (inactive) / Button / Label, and root / Visible
struct Tree {
    // Members are initialised in the order they are declared, so the engine comes first to be
    // alive for the Create calls below, and each parent comes before its children. The engine is
    // also destroyed last.
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* panel = Child(root, "Panel");
    GameObject* button = Child(panel, "Button");
    GameObject* label = Child(button, "Label");
    GameObject* visible = Child(root, "Visible");

    // Only the panel's own flag is cleared. Button and Label are inactive through it, which the
    // lookups below rely on.
    Tree() { panel->SetActive(false); }
    // Static so that the rig test can build a hierarchy under a template without making a whole
    // Tree.
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->transform().SetParent(&parent->transform());
        return child;
    }
};

TEST(Find, ByNameSeesActiveObjectsOnlyWhileTransformFindTakesPathsThroughInactiveOnes) {
    Tree tree;
    struct Case {
        const char* query;
        GameObject* byName;  // GameObject::Find(query)
        GameObject* byPath;  // root.transform().Find(query)
    };
    // An empty path part matches nothing, so "Panel/" does not fall back to the panel, nor "" to
    // the root itself. Inactive objects are hidden from the lookup by name but not from a path.
    const Case cases[] = {
        {"Visible", tree.visible, tree.visible},
        {"Panel", nullptr, tree.panel},
        {"Button", nullptr, nullptr},  // paths start at direct children
        {"Panel/Button", nullptr, tree.button},
        {"Panel/Button/Label", nullptr, tree.label},
        {"Panel/Missing/Label", nullptr, nullptr},
        {"Panel/", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameObject::Find(c.query), c.byName) << c.query;
        // A failed lookup gives a null Transform, so it is tested before its object is asked for.
        Transform* found = tree.root->transform().Find(c.query);
        EXPECT_EQ(found ? &found->gameObject() : nullptr, c.byPath) << c.query;
    }
    // Briefly showing the parent makes the widget findable by name.
    tree.panel->SetActive(true);
    // Showing the panel is enough, because the label's own flag was never cleared.
    EXPECT_EQ(GameObject::Find("Label"), tree.label);
    EXPECT_TRUE(tree.label->activeInHierarchy());
}

TEST(Find, TwoObjectsOfOneNameGiveTheFirstCreatedAndADoomedOneIsNotFound) {
    Engine engine;
    GameObject* first = GameObject::Create("Network");
    GameObject* second = GameObject::Create("Network");
    EXPECT_EQ(GameObject::Find("Network"), first);

    Destroy(first);
    EXPECT_EQ(GameObject::Find("Network"), second) << "doomed the moment Destroy is called";
    // The raw pointer may still be used here, since the object is only removed during the Step
    // below.
    EXPECT_TRUE(first->isBeingDestroyed());
    Destroy(second);
    EXPECT_EQ(GameObject::Find("Network"), nullptr);
    engine.Step(0.1f);
    EXPECT_TRUE(engine.objects().empty());
}

TEST(Destroy, WithADelayRemovesTheObjectAtTheFirstFrameEndAfterIt) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* emitter = GameObject::Create("BloodHitEmitter");
    emitter->AddComponent<Recorder>(journal, "emitter");
    Ref<GameObject> handle = emitter;
    engine.Step(0.25f);  // time 0.25
    // Due at 0.25 + 1.0 = 1.25. The deltas of 0.25 are exact in binary, so the summed time meets
    // that value without rounding and the frame of removal is certain.
    Destroy(emitter, 1.0f);
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step(0.25f);  // 0.5, 0.75, 1.0
        EXPECT_TRUE(handle) << "frame " << frame;
        // Unlike a plain Destroy, a delayed one leaves the object findable by name until it is
        // due.
        EXPECT_EQ(GameObject::Find("BloodHitEmitter"), emitter);
    }
    engine.Step(0.25f);  // 1.25: due
    // From here on only the handle is asked, since the raw emitter pointer no longer points to a
    // live object.
    EXPECT_FALSE(handle);
    EXPECT_EQ(GameObject::Find("BloodHitEmitter"), nullptr);
    EXPECT_EQ(journal.back(), "emitter.OnDestroy");
}

TEST(Destroy, TakesChildrenAlongAndHandlesReadMissingAfterTheFrame) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    auto* recorder = child->AddComponent<Recorder>(journal, "child");
    // The handles cover an object, a transform, a component and the same component through its
    // base type. Only the parent is destroyed, so the last three must go missing because the child
    // goes with it.
    Ref<GameObject> parentRef = parent;
    Ref<Transform> childTransform = &child->transform();
    Ref<Recorder> component = recorder;
    Ref<Component> asBase = component;

    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    engine.Step(0.1f);
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(childTransform == nullptr);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(FrameCalls(journal).back(), "child.OnDestroy");
}

TEST(Destroy, OneComponentLeavesTheObject) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* object = GameObject::Create("object");
    auto* recorder = object->AddComponent<Recorder>(journal, "r");
    Destroy(recorder);
    // GetComponent still returns a doomed component, whereas GameObject::Find skips a doomed
    // object at once.
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder) << "there until the end of the frame";
    engine.Step(0.1f);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(object->components().empty());
    // There is no Start or Update between the two, because the component was doomed before its
    // first frame began.
    Journal expected = {"r.Awake", "r.OnDestroy"};
    EXPECT_EQ(FrameCalls(journal), expected);
}

// A component and its object doomed in one frame, or a queued destroy overtaken by a scene load:
// each dies once and nothing is touched after it is gone.
TEST(Destroy, OverlappingDestroysEachEndOnce) {
    Journal journal;
    Engine engine;
    engine.RegisterScene("Empty", [](Engine&) {});
    GameObject* a = GameObject::Create("a");
    // The component is queued for itself and again as part of its object, yet OnDestroy may run
    // only once.
    Destroy(a->AddComponent<Recorder>(journal, "a"));
    Destroy(a);
    engine.Step(0.1f);
    GameObject* b = GameObject::Create("b");
    Destroy(b->AddComponent<Recorder>(journal, "b"));
    // The load is carried out inside Step, where the old scene is unloaded before the frame's end.
    // By the time the queued destroy of b's component comes up, the component has already gone
    // with its scene.
    engine.LoadScene("Empty");
    engine.Step(0.1f);
    Journal expected = {"a.Awake", "a.OnDestroy", "b.Awake", "b.OnDestroy"};
    EXPECT_EQ(FrameCalls(journal), expected);
    EXPECT_TRUE(engine.objects().empty());
}

// A component with one plain field to be copied and a counter that shows whether, and how often,
// Awake ran on this very instance.
class Bullet : public Component {
public:
    int damage = 10;
    int awakeCount = 0;

protected:
    void Awake() override { ++awakeCount; }
};

TEST(Instantiate, CopiesTheTemplateWithChildrenAndFieldsAtAPoint) {
    Engine engine;
    GameObject* templ = engine.CreateTemplate("Tracer");
    templ->tag = "Effect";
    auto* original = templ->AddComponent<Bullet>();
    original->damage = 42;
    // Tip starts out as an ordinary scene object and becomes part of the template through
    // SetParent. Its local position is set afterwards, so it is relative to the template.
    GameObject* tip = GameObject::Create("Tip");
    tip->transform().SetParent(&templ->transform());
    tip->transform().SetLocalPosition({0, 0, 1});
    EXPECT_EQ(GameObject::Find("Tracer"), nullptr) << "templates are outside the scene";
    EXPECT_EQ(original->awakeCount, 0);

    GameObject* copy = Instantiate(templ, {5, 0, 0}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(GameObject::Find("Tracer"), copy);
    EXPECT_EQ(copy->tag, "Effect");
    auto* bullet = copy->GetComponent<Bullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->damage, 42);
    // The copy takes over the template's count of 0 and then wakes once itself. A template that
    // had woken would make this 2.
    EXPECT_EQ(bullet->awakeCount, 1);
    Transform* copiedTip = copy->transform().Find("Tip");
    ASSERT_NE(copiedTip, nullptr);
    EXPECT_NE(copiedTip, &tip->transform());
    Vector3 tipAt = copiedTip->position();
    // The tip sits 1 along the copy's own z axis, which the yaw of 90 turns to world +x: 5 + 1 =
    // 6, with z back at 0.
    EXPECT_NEAR(tipAt.x, 6, 1e-5f);
    EXPECT_NEAR(tipAt.z, 0, 1e-5f);
}

TEST(Instantiate, IntoItsOwnOriginalCopiesOnce) {
    Engine engine;
    GameObject* original = GameObject::Create("node");
    GameObject::Create("leaf")->transform().SetParent(&original->transform());
    // The copy is placed under the original's own leaf. If it were attached before the children
    // had been gathered, the copying would meet the copy itself and go on without end.
    GameObject* copy = Instantiate(original, original->transform().Find("leaf"));
    EXPECT_EQ(copy->transform().childCount(), 1);
    // The node and its leaf, and one copy of each.
    EXPECT_EQ(engine.objects().size(), 4u);
}

// A soldier's rig as a scene sets it up by hand: bones, an emitter among its children, a
// sibling, a button-like action that captures the rig itself, and the camera outside it.
class Rig : public Component {
public:
    // These fields cover the ways a reference can be held: to a transform, an object or a
    // component, in a vector, to the rig itself, to something outside the hierarchy, and inside a
    // closure.
    Ref<Transform> head;
    Ref<GameObject> legs;
    std::vector<Ref<Transform>> bones;
    Ref<Bullet> flash;
    Ref<Component> self;
    Ref<GameObject> camera;
    std::function<Rig*()> action;
};

TEST(Instantiate, ReferencesIntoTheTemplatePointIntoEachCopyAndOthersStay) {
    Engine engine;
    GameObject* camera = GameObject::Create("Main Camera");
    GameObject* soldier = engine.CreateTemplate("Soldier");
    GameObject* legs = Tree::Child(soldier, "Bip001");
    GameObject* spine = Tree::Child(legs, "Bip001 Spine1");
    GameObject* head = Tree::Child(spine, "Bip001 Head");
    GameObject* muzzle = Tree::Child(spine, "MuzleFlash");
    auto* rig = soldier->AddComponent<Rig>();
    rig->head = &head->transform();
    rig->legs = legs;
    rig->bones = {&legs->transform(), &spine->transform(), &head->transform()};
    rig->flash = muzzle->AddComponent<Bullet>();
    rig->self = rig;
    rig->camera = camera;
    // The closure captures a Ref, not a bare pointer. A bare pointer would be copied along with
    // the function unchanged and still lead to the template's rig.
    rig->action = [target = Ref<Rig>(rig)] { return target.get(); };

    GameObject* first = Instantiate(soldier, {10, 0, 0}, Quaternion::identity);
    GameObject* second = Instantiate(soldier, {20, 0, 0}, Quaternion::identity);
    for (GameObject* copy : {first, second}) {
        auto* copied = copy->GetComponent<Rig>();
        ASSERT_NE(copied, nullptr);
        Transform& root = copy->transform();
        // The path is looked up from the copy's own root, so a handle still pointing into the
        // template would not compare equal.
        EXPECT_EQ(copied->head.get(), root.Find("Bip001/Bip001 Spine1/Bip001 Head"));
        EXPECT_EQ(copied->legs.get(), &root.Find("Bip001")->gameObject());
        ASSERT_EQ(copied->bones.size(), 3u);
        EXPECT_EQ(copied->bones[1].get(), root.Find("Bip001/Bip001 Spine1"));
        EXPECT_EQ(copied->flash.get(),
                  root.Find("Bip001/Bip001 Spine1/MuzleFlash")->gameObject().GetComponent<Bullet>());
        EXPECT_EQ(copied->self.get(), copied);
        EXPECT_EQ(copied->action(), copied);
        EXPECT_EQ(copied->camera.get(), camera) << "outside the template: kept";
    }
    // Each copy must have a head of its own; two copies sharing one would move together.
    EXPECT_NE(first->GetComponent<Rig>()->head.get(), second->GetComponent<Rig>()->head.get());
    // The template itself is untouched.
    EXPECT_EQ(rig->head.get(), &head->transform());
    EXPECT_EQ(rig->action(), rig);

    // A copy of a copy points into the newest copy, and destroying a copy's bone shows missing.
    GameObject* third = Instantiate(first);
    EXPECT_EQ(third->GetComponent<Rig>()->legs.get(), &third->transform().Find("Bip001")->gameObject());
    Destroy(&third->transform().Find("Bip001")->gameObject());
    engine.Step(0.02f);
    // Only Bip001 was destroyed, but the head lies beneath it and goes along. The first copy's
    // head is a different object and stays.
    EXPECT_EQ(third->GetComponent<Rig>()->head.get(), nullptr);
    EXPECT_NE(first->GetComponent<Rig>()->head.get(), nullptr);
}

TEST(Transform, ParentingKeepsTheWorldPlaceAndRefusesCycles) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetEulerAngles({0, 90, 0});
    b->transform().SetPosition({10, 0, 5});
    b->transform().SetParent(&a->transform());
    Vector3 local = b->transform().localPosition();
    // Seen from a, b is 5 away along world +z. With a yawed by 90, its own x axis points to world
    // -z, so that offset reads as -5 on local x.
    EXPECT_NEAR(local.x, -5, 1e-4f);
    EXPECT_NEAR(local.z, 0, 1e-4f);
    Vector3 world = b->transform().position();
    EXPECT_NEAR(world.z, 5, 1e-4f);

    // b is already under a, so this would close a loop. The call changes nothing: a stays without
    // a parent and is still b's root.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(&b->transform().root(), &a->transform());
}

TEST(Objects, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
    Engine engine;
    GameObject::Create("one")->AddComponent<Bullet>();
    GameObject* hidden = GameObject::Create("two");
    hidden->AddComponent<Bullet>();
    // The object is hidden after its component was added, so the component exists and has only
    // dropped out of the default search. Passing true brings it back into the count.
    hidden->SetActive(false);
    EXPECT_EQ(engine.FindObjectsOfType<Bullet>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Bullet>(true).size(), 2u);
}

}  // namespace
}  // namespace longshot::test
