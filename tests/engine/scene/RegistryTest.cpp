#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <random>

#include <string>
#include <vector>

namespace eng {
namespace {

class Tagged {
public:
    virtual ~Tagged() = default;
    virtual int Mark() const = 0;
};

/// A component with an interface behind a second base, so that reaching the interface moves the pointer.
class Marker : public Component, public Tagged {
public:
    Marker() = default;
    explicit Marker(std::string l) : label(std::move(l)) {}
    int Mark() const override { return 7; }
    std::string label;
};

class Other : public Component {};

class RegistryTest : public test::SceneFixture {
protected:
    Marker& Make(const std::string& name, Transform* parent = nullptr)
    {
        return engine.CreateGameObject(name, parent).AddComponent<Marker>(name);
    }
    std::vector<std::string> Found(bool includeInactive = false)
    {
        std::vector<std::string> labels;
        for (Marker* m : engine.FindObjectsOfType<Marker>(includeInactive)) {
            labels.push_back(m->label);
        }
        return labels;
    }
    /// The same search the slow way: every object in hierarchy order.
    std::vector<std::string> Walked(bool includeInactive = false)
    {
        std::vector<std::string> labels;
        engine.QueryAll(includeInactive, [&](GameObject& object) {
            for (const auto& c : object.Components()) {
                auto* m = dynamic_cast<Marker*>(c.get());
                if (m != nullptr && !m->IsDestroyed() && (includeInactive || m->Enabled())) {
                    labels.push_back(m->label);
                }
            }
            return true;
        });
        return labels;
    }
};

TEST_F(RegistryTest, FollowsEnablingDisablingAndSwitchingObjectsWithoutSearchingAgain)
{
    Marker& a = Make("A");
    Marker& b = Make("B");
    Make("C");
    EXPECT_EQ(Found(), (std::vector<std::string>{"A", "B", "C"}));
    const std::uint64_t searches = engine.SceneSearches();

    b.SetEnabled(false);
    EXPECT_EQ(Found(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Found(/*includeInactive=*/true), (std::vector<std::string>{"A", "B", "C"}));
    a.GetGameObject().SetActive(false);
    EXPECT_EQ(Found(), (std::vector<std::string>{"C"}));
    b.SetEnabled(true);
    a.GetGameObject().SetActive(true);
    Make("D");
    EXPECT_EQ(Found(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), &a);
    EXPECT_EQ(engine.SceneSearches(), searches) << "the registry answered without visiting the scene";

    // An interface is a kind of its own, and the pointer given is the interface's.
    std::vector<Tagged*> tagged = engine.FindObjectsOfType<Tagged>();
    ASSERT_EQ(tagged.size(), 4u);
    EXPECT_EQ(tagged[0], static_cast<Tagged*>(&a));
    EXPECT_EQ(tagged[0]->Mark(), 7);
    EXPECT_EQ(As<Tagged>(&b), static_cast<Tagged*>(&b));
    EXPECT_EQ(As<Other>(&b), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Other>(), nullptr);
}

TEST_F(RegistryTest, KeepsHierarchyOrderThroughReparentingAndSiblingMoves)
{
    Marker& a = Make("A");
    Marker& b = Make("B");
    Marker& a1 = Make("A1", &a.GetTransform());
    Make("B1", &b.GetTransform());
    ASSERT_EQ(Found(), Walked());

    a1.GetTransform().SetParent(&b.GetTransform());  // now after B1
    EXPECT_EQ(Found(), (std::vector<std::string>{"A", "B", "B1", "A1"}));
    a1.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(Found(), (std::vector<std::string>{"A", "B", "A1", "B1"}));
    b.GetTransform().SetAsFirstSibling();  // a root moves before another
    EXPECT_EQ(Found(), (std::vector<std::string>{"B", "A1", "B1", "A"}));
    // Kept across loads: after every object of the active scene, whenever it was made.
    engine.DontDestroyOnLoad(b.GetGameObject());
    Make("E");
    EXPECT_EQ(Found(), (std::vector<std::string>{"A", "E", "B", "A1", "B1"}));
    // A second component on an object comes after the first, even when added later than others elsewhere.
    a.GetGameObject().AddComponent<Marker>("A-second");
    EXPECT_EQ(Found(), (std::vector<std::string>{"A", "A-second", "E", "B", "A1", "B1"}));
    EXPECT_EQ(Found(), Walked());
    EXPECT_EQ(Found(true), Walked(true));
}

TEST_F(RegistryTest, KeepsHierarchyOrderThroughLongRunsOfSpawnsMovesAndDestroys)
{
    // Many objects squeezed in at one place (each new one first among its siblings, or last below a parent that
    // has others after it), then a long seeded mix of everything that changes the hierarchy, checked against a
    // walk of the scene after every step.
    Marker& a = Make("A");
    Make("B");
    for (int i = 0; i < 80; ++i) {
        Make("F" + std::to_string(i), &a.GetTransform()).GetTransform().SetAsFirstSibling();
        Make("L" + std::to_string(i), &a.GetTransform());
    }
    ASSERT_EQ(Found(true), Walked(true));

    std::vector<Marker*> live;
    for (Marker* m : engine.FindObjectsOfType<Marker>(true)) {
        live.push_back(m);
    }
    std::mt19937 random(5);
    auto pick = [&]() -> Marker& { return *live[random() % live.size()]; };
    int made = 0;
    for (int step = 0; step < 600; ++step) {
        Marker& target = pick();
        Transform& t = target.GetTransform();
        switch (random() % 9) {
        case 0: live.push_back(&Make("N" + std::to_string(made++))); break;
        case 1: live.push_back(&Make("N" + std::to_string(made++), &t)); break;
        case 2: {
            Transform& parent = pick().GetTransform();
            if (!parent.IsChildOf(t)) {
                t.SetParent(&parent);
            }
            break;
        }
        case 3: t.SetParent(nullptr); break;
        case 4: t.SetSiblingIndex(static_cast<int>(random() % 4)); break;
        case 5: t.SetAsLastSibling(); break;
        case 6:
            if (live.size() > 20 && t.Root() != &a.GetTransform()) {
                engine.Destroy(target.GetGameObject());
                std::erase_if(live, [](const Marker* m) { return m->IsDestroyed(); });
            }
            break;
        case 7: target.GetGameObject().SetActive(!target.GetGameObject().ActiveSelf()); break;
        case 8:
            if (step % 50 == 0) {
                engine.DontDestroyOnLoad(target.GetGameObject());
            } else {
                live.push_back(&target.GetGameObject().AddComponent<Marker>("S" + std::to_string(made++)));
            }
            break;
        }
        const std::uint64_t searches = engine.SceneSearches();
        const std::vector<std::string> found = Found(true);
        const std::vector<std::string> active = Found();
        EXPECT_EQ(engine.SceneSearches(), searches) << "the order came without a walk of the scene";
        ASSERT_EQ(found, Walked(true)) << "after step " << step;
        ASSERT_EQ(active, Walked()) << "after step " << step;
        if (step % 100 == 99) {
            RunFrames(1);  // the destroyed ones leave the registry
        }
    }
}

TEST_F(RegistryTest, ObjectsDestroyedDuringIterationReadAsGoneAndLeaveAtTheEndOfTheFrame)
{
    std::vector<Marker*> made;
    for (int i = 0; i < 6; ++i) {
        made.push_back(&Make("M" + std::to_string(i)));
    }
    RunFrames(1);
    int visited = 0;
    for (Marker* m : engine.FindObjectsOfType<Marker>()) {
        if (m->IsDestroyed()) {
            continue;  // the result is a copy: destroyed ones stay readable until the frame ends
        }
        ++visited;
        // Each one destroys the next, and adds one: the iteration is not disturbed.
        const auto index = static_cast<std::size_t>(std::stoi(m->label.substr(1)));
        if (index + 1 < made.size()) {
            engine.Destroy(made[index + 1]->GetGameObject());
        }
        Make("N" + m->label);
    }
    EXPECT_EQ(visited, 3);  // M0, M2, M4
    EXPECT_EQ(Found(), (std::vector<std::string>{"M0", "M2", "M4", "NM0", "NM2", "NM4"}));
    RunFrames(1);  // the memory goes; the registry holds nothing stale
    EXPECT_EQ(Found(true), (std::vector<std::string>{"M0", "M2", "M4", "NM0", "NM2", "NM4"}));
    engine.Destroy(*made[0]);  // a component alone
    EXPECT_EQ(Found().front(), "M2");
    RunFrames(1);
    EXPECT_EQ(Found(), Walked());
}

// At the end of the frame what was destroyed leaves every list that held it, by whichever kind it was found, and
// nothing else does: a component destroyed alone leaves its object's list; one whose object goes later the same frame
// goes with it.
TEST_F(RegistryTest, WhatWasDestroyedLeavesTheRegistriesOfAllItsKindsAndItsObjectKeepsTheRest)
{
    Marker& alone = Make("Alone");
    alone.GetGameObject().AddComponent<Other>();
    Marker& first = Make("First");
    GameObject& later = first.GetGameObject();
    later.AddComponent<Other>();
    Make("Whole");
    Make("Kept");
    RunFrames(1);
    ASSERT_EQ(engine.FindObjectsOfType<Tagged>().size(), 4u);
    ASSERT_EQ(engine.FindObjectsOfType<Other>().size(), 2u);

    GameObject& aloneObject = alone.GetGameObject();
    engine.Destroy(alone);
    engine.Destroy(first);
    engine.Destroy(later);
    engine.Destroy(*engine.Find("Whole"));
    RunFrames(1);
    EXPECT_EQ(Found(true), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(engine.FindObjectsOfType<Tagged>(true).size(), 1u);
    ASSERT_EQ(engine.FindObjectsOfType<Other>(true).size(), 1u);
    EXPECT_EQ(&engine.FindObjectsOfType<Other>(true).front()->GetGameObject(), &aloneObject);
    ASSERT_EQ(aloneObject.Components().size(), 1u);
    EXPECT_NE(dynamic_cast<Other*>(aloneObject.Components().front().get()), nullptr);
    EXPECT_EQ(engine.Find("First"), nullptr);
    EXPECT_EQ(Found(true), Walked(true));
}

TEST_F(RegistryTest, ObjectsKeptAcrossSceneLoadsStayAndTheOldScenesGo)
{
    engine.SetSceneBuilder(
        [](Engine& e, int index, std::string& name) {
            name = "Scene" + std::to_string(index);
            e.CreateGameObject("Built" + std::to_string(index)).AddComponent<Marker>("Built" + std::to_string(index));
            return true;
        },
        2);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    Marker& kept = Make("Kept");
    engine.DontDestroyOnLoad(kept.GetGameObject());
    Make("Dropped");
    EXPECT_EQ(Found(), (std::vector<std::string>{"Built0", "Dropped", "Kept"}));
    ASSERT_TRUE(engine.LoadScene(1));
    RunFrames(1);
    EXPECT_EQ(Found(), (std::vector<std::string>{"Built1", "Kept"}));
    EXPECT_EQ(Found(true), Walked(true));
}

TEST_F(RegistryTest, ASearchInCreationHooksStillFindsObjectsBuiltInTheSameBatch)
{
    Marker* seen = nullptr;
    class Seeker : public Component {
    public:
        Marker** out = nullptr;

    protected:
        void OnCreate() override { *out = GetEngine().FindObjectOfType<Marker>(); }
    };
    {
        Engine::Batch batch(engine);
        engine.CreateGameObject("Seeker").AddComponent<Seeker>().out = &seen;
        Make("Later");  // its hooks have not run when the seeker's do
    }
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->label, "Later");
}

TEST_F(RegistryTest, SteadyFramesSearchNothingAndEverySceneWalkIsCounted)
{
    Make("A");
    engine.FindObjectsOfType<Marker>();  // fills the registry: one look at everything
    RunFrames(3);
    EXPECT_EQ(engine.Stats().SearchesLastFrame(), 0u);
    const std::uint64_t before = engine.SceneSearches();
    engine.Find("A");
    engine.FindWithTag("Untagged");
    engine.QueryAll(false, [](GameObject&) { return true; });
    EXPECT_EQ(engine.SceneSearches(), before + 3);
    EXPECT_EQ(engine.Stats().Frames(), 3u);
    EXPECT_GT(engine.Stats().MeanMilliseconds(), 0.0);
}

}  // namespace
}  // namespace eng
