/*
 * Checks when the engine calls component hooks and in which order, through creation, updates,
 * sleep, destruction, scene loads and shutdown. A probe component writes each hook it gets to a
 * shared recorder; tests run frames or change the scene and compare the log with the expected
 * sequence. Some probes also run a function from inside their update, which is how changes in the
 * middle of a frame are made. Most tests clear the log after the setup frame, so only the events
 * of interest are compared.
 */
#include "engine/core/Signal.h"
#include "engine/scene/Engine.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using test::Recorder;

/// Records every hook it receives as "<name>.<Hook>".
class Probe : public Component {
public:
    Probe() = default;
    Probe(Recorder* r, std::string l) : recorder(r), label(std::move(l)) {}
    // Not owned. A probe without a recorder stays silent.
    Recorder* recorder = nullptr;
    std::string label;
    // Called after the hook is logged, so "Update" stands in the log before whatever the function
    // causes.
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onCreate;

protected:
    void OnCreate() override
    {
        Log("Create");
        if (onCreate) {
            onCreate(*this);
        }
    }
    void OnEnable() override { Log("Enable"); }
    void OnStart() override { Log("Start"); }
    void OnUpdate() override
    {
        Log("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnLateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("Disable"); }
    void OnDestroy() override { Log("Destroy"); }

private:
    // The label tells probes apart, for example "parent.Start" and "child.Start".
    void Log(const char* hook)
    {
        if (recorder != nullptr) {
            recorder->Add(label + "." + hook);
        }
    }
};

class LifecycleTest : public test::SceneFixture {
protected:
    // Recorder and label go through the constructor, because outside a batch the creation hook
    // runs within AddComponent and would otherwise log nothing.
    Probe& Attach(GameObject& object, const std::string& label)
    {
        return object.AddComponent<Probe>(&recorder, label);
    }
    Recorder recorder;
};

TEST_F(LifecycleTest, ABatchRunsCreationInStartOrderThenStartsBeforeTheFirstUpdate)
{
    engine.SetStartOrder(std::string(TypeName<Probe>()), 0);
    {
        // The inner block sets the life of the batch: it closes at the brace, and the hooks held
        // back until then run there.
        Engine::Batch batch(engine);
        GameObject& parent = Create("Parent");
        GameObject& child = Create("Child", &parent.GetTransform());
        Attach(parent, "parent");
        Attach(child, "child");
        EXPECT_TRUE(recorder.Events().empty()) << "no hooks while the batch is open";
    }
    // Each component is created and enabled before the next one is created. Start is not among
    // them; it waits for the first frame.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"parent.Create", "parent.Enable", "child.Create",
                                                           "child.Enable"}));
    recorder.Clear();
    RunFrames(1);
    // Within a frame the phases go one after another over all components: every Start, then every
    // Update, then every LateUpdate.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"parent.Start", "child.Start", "parent.Update",
                                                           "child.Update", "parent.LateUpdate", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, StartOrderTableRunsTheListedTypeFirst)
{
    // A type of its own, so that the start order table can list it under a different name from
    // Probe.
    struct Early : Probe {
        using Probe::Probe;
    };
    engine.SetStartOrder(std::string(TypeName<Early>()), -100);
    {
        Engine::Batch batch(engine);
        GameObject& a = Create("A");
        GameObject& b = Create("B");
        Attach(a, "late");
        // Attached second and to the later object, so only the table can put it first.
        b.AddComponent<Early>(&recorder, "early");
    }
    // Stops here if the log is too short for the index reads below.
    ASSERT_GE(recorder.Events().size(), 2u);
    EXPECT_EQ(recorder.Events()[0], "early.Create");
    recorder.Clear();
    RunFrames(1);
    EXPECT_EQ(recorder.Events()[0], "early.Start");
    EXPECT_EQ(recorder.Events()[1], "late.Start");
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateIsCreatedAtOnceAndUpdatedFromTheNextFrame)
{
    Probe& spawner = Attach(Create("Spawner"), "spawner");
    bool spawned = false;
    spawner.onUpdate = [&](Probe&) {
        // Without this flag every frame would spawn another object and the counts below would
        // grow.
        if (!spawned) {
            spawned = true;
            Attach(Create("Spawned"), "spawned");
        }
    };
    RunFrames(1);
    EXPECT_EQ(recorder.Count("spawned.Create"), 1u);
    EXPECT_EQ(recorder.Count("spawned.Enable"), 1u);
    // The new probe has its creation hooks but no Start, and a component is not updated before it
    // has started.
    EXPECT_EQ(recorder.Count("spawned.Update"), 0u);
    EXPECT_EQ(recorder.Count("spawned.LateUpdate"), 0u) << "not started yet";
    RunFrames(1);
    EXPECT_EQ(recorder.Count("spawned.Start"), 1u);
    EXPECT_EQ(recorder.Count("spawned.Update"), 1u);
}

TEST_F(LifecycleTest, DestroyMarksAtOnceRunsHooksAndFreesAtTheEndOfTheFrame)
{
    GameObject& parent = Create("Parent");
    GameObject& child = Create("Child", &parent.GetTransform());
    Probe& p = Attach(parent, "parent");
    Attach(child, "child");
    // These handles turn false when their target is destroyed, while plain pointers and references
    // could not show it.
    Ref<Probe> handle(&p);
    Ref<GameObject> childHandle(&child);
    RunFrames(1);
    recorder.Clear();

    p.onUpdate = [&](Probe& self) {
        // Destroys the object whose update is running. That works because the memory is released
        // only at the end of the frame, so self can be used on the lines after it.
        self.GetEngine().Destroy(self.GetGameObject());
        EXPECT_FALSE(handle) << "handles read as gone at once";
        EXPECT_FALSE(childHandle);
        EXPECT_EQ(self.GetEngine().Find("Parent"), nullptr);
        EXPECT_EQ(self.label, "parent") << "memory still there during the frame";
    };
    RunFrames(1);
    // There is no LateUpdate after the destruction. The whole tree is disabled first, parent
    // before child, and only then destroyed.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"parent.Update", "parent.Disable", "child.Disable",
                                                           "parent.Destroy", "child.Destroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
    // One more frame over the emptied scene shows that no update list still points to the freed
    // probes.
    RunFrames(1);
}

TEST_F(LifecycleTest, DestroyingALaterComponentDuringUpdateSkipsItsUpdate)
{
    Probe& first = Attach(Create("First"), "first");
    Probe& second = Attach(Create("Second"), "second");
    RunFrames(1);
    recorder.Clear();
    // The second probe is later in the same update pass, so the pass has to notice that it is gone
    // before reaching it.
    first.onUpdate = [&](Probe& self) { self.GetEngine().Destroy(second.GetGameObject()); };
    RunFrames(1);
    EXPECT_EQ(recorder.Count("second.Update"), 0u);
    EXPECT_EQ(recorder.Count("second.Destroy"), 1u);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesWithoutRestarting)
{
    GameObject& parent = Create("Parent");
    GameObject& child = Create("Child", &parent.GetTransform());
    Attach(child, "child");
    RunFrames(1);
    recorder.Clear();
    parent.SetActive(false);
    // The child's own switch was not touched; it is inactive only through its parent.
    EXPECT_FALSE(child.ActiveInHierarchy());
    RunFrames(1);
    parent.SetActive(true);
    RunFrames(1);
    // No event comes from the frame with the parent off, and no second Create or Start after
    // waking.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"child.Disable", "child.Enable", "child.Update",
                                                           "child.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsThatSleepAndWakeKeepTheirPlaceInTheUpdateOrder)
{
    // B and C sleep for a few frames (off, and on a switched-off object); then A wakes C, which comes after it, and
    // D wakes B, which comes before it: C updates in that same frame, B from the next, and all in their old order.
    Probe& a = Attach(Create("A"), "a");
    Probe& b = Attach(Create("B"), "b");
    GameObject& holder = Create("Holder");
    Attach(holder, "c");
    Probe& d = Attach(Create("D"), "d");
    RunFrames(1);
    // Two ways to sleep: b is disabled as a component, c through its object.
    b.SetEnabled(false);
    holder.SetActive(false);
    RunFrames(3);
    recorder.Clear();
    a.onUpdate = [&](Probe&) { holder.SetActive(true); };
    d.onUpdate = [&](Probe&) { b.SetEnabled(true); };
    RunFrames(1);
    // The wake-up functions are removed so that the second frame shows the plain order.
    a.onUpdate = nullptr;
    d.onUpdate = nullptr;
    RunFrames(1);
    // In the first frame b misses the update pass, which had already gone past its place, but
    // takes part in the late pass, which begins after it woke. The second frame runs a, b, c, d in
    // both passes.
    EXPECT_EQ(recorder.Events(),
              (std::vector<std::string>{"a.Update", "c.Enable", "c.Update", "d.Update", "b.Enable", "a.LateUpdate",
                                        "b.LateUpdate", "c.LateUpdate", "d.LateUpdate", "a.Update", "b.Update",
                                        "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                                        "d.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentOnAnInactiveObjectIsCreatedOnlyWhenTheObjectFirstBecomesActive)
{
    GameObject& object = Create("Sleeper");
    // Switched off before the probe is attached, so the creation hook has no active moment to run
    // in.
    object.SetActive(false);
    Attach(object, "sleeper");
    RunFrames(2);
    EXPECT_TRUE(recorder.Events().empty());
    // All the delayed hooks arrive in their usual order, in time for the probe to take part in the
    // next frame.
    object.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"sleeper.Create", "sleeper.Enable", "sleeper.Start",
                                                           "sleeper.Update", "sleeper.LateUpdate"}));
}

TEST_F(LifecycleTest, DisablingAListenerDuringEmissionStopsItFromHearingLaterEmissions)
{
    Signal<void(int)> signal;
    Probe& a = Attach(Create("A"), "a");
    std::vector<int> heard;
    // Disabling the component does not cut the connection or stop the emission; the connection is
    // ended separately below.
    ScopedConnection first = signal.Connect([&](int v) {
        heard.push_back(v);
        a.SetEnabled(false);
    });
    // Declared after the signal, so the connections are released before the signal itself goes
    // away.
    ScopedConnection second;
    second = signal.Connect([&](int v) { heard.push_back(v * 10); });
    signal.Emit(1);
    first.Reset();
    signal.Emit(2);
    // Emit(1) reaches both listeners and gives 1 and 10. After the first is reset, Emit(2) reaches
    // only the second and gives 20.
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 20}));
    EXPECT_FALSE(a.IsActiveAndEnabled());
}

TEST_F(LifecycleTest, FindByTypeIsInHierarchyOrderAndSkipsInactiveUnlessAsked)
{
    GameObject& root = Create("Root");
    GameObject& hidden = Create("Hidden", &root.GetTransform());
    GameObject& shown = Create("Shown", &root.GetTransform());
    Probe& r = Attach(root, "root");
    Probe& h = Attach(hidden, "hidden");
    Probe& s = Attach(shown, "shown");
    hidden.SetActive(false);
    EXPECT_EQ(engine.FindObjectsOfType<Probe>(), (std::vector<Probe*>{&r, &s}));
    // Passing true includes inactive objects, and the hidden probe appears at its place in the
    // hierarchy, not at the end.
    EXPECT_EQ(engine.FindObjectsOfType<Probe>(true), (std::vector<Probe*>{&r, &h, &s}));
    // The search begins with the object itself, so root finds its own probe before those of its
    // children.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &r);
    EXPECT_EQ(hidden.GetComponentInParent<Probe>(true), &h);
    EXPECT_EQ(engine.Find("Root/Shown"), &shown);
    // A lookup by path passes over inactive objects, even when the path is right.
    EXPECT_EQ(engine.Find("Root/Hidden"), nullptr);
    root.SetTag("Zone");
    EXPECT_EQ(engine.FindWithTag("Zone"), &root);
}

TEST_F(LifecycleTest, ObjectsKeptAcrossSceneLoadsSurviveAndOthersAreDestroyed)
{
    // The builder fills the scene for the given index, writes its name through the reference and
    // returns true for success. The 2 is the number of scenes, so 0 and 1 are valid.
    engine.SetSceneBuilder(
        [this](Engine& e, int index, std::string& name) {
            name = "Scene" + std::to_string(index);
            Attach(e.CreateGameObject("Built" + std::to_string(index)), "built" + std::to_string(index));
            return true;
        },
        2);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    GameObject& kept = Create("Kept");
    // Without this the object would be destroyed with the first scene.
    engine.DontDestroyOnLoad(kept);
    RunFrames(1);
    // True means only that the request was accepted; the scene changes after the next frame has
    // run.
    EXPECT_TRUE(engine.LoadScene(1));
    EXPECT_NE(engine.Find("Built0"), nullptr) << "the load is applied at the end of the frame";
    RunFrames(1);
    EXPECT_EQ(engine.Find("Built0"), nullptr);
    EXPECT_NE(engine.Find("Built1"), nullptr);
    EXPECT_NE(engine.Find("Kept"), nullptr);
    EXPECT_EQ(engine.ActiveScene().Name(), "Scene1");
    EXPECT_EQ(recorder.Count("built0.Destroy"), 1u);

    // Called first because the two refused loads below report errors. 2 is one past the last scene
    // and -1 is below the first.
    ExpectErrors();
    EXPECT_FALSE(engine.LoadScene(2));
    EXPECT_FALSE(engine.LoadScene(-1));
}

TEST_F(LifecycleTest, BackgroundLoadWaitsAtNinetyPercentUntilActivationIsAllowed)
{
    engine.SetSceneBuilder(
        [](Engine& e, int, std::string&) {
            e.CreateGameObject("Loaded");
            return true;
        },
        1);
    auto load = engine.LoadSceneAsync(0);
    ASSERT_TRUE(load);
    // Set before any frame runs, so the load cannot activate on its own.
    load->allowSceneActivation = false;
    RunFrames(10);
    // Progress stops at 0.9 however many frames pass; the remainder stands for the activation, and
    // until then nothing of the scene exists.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine.Find("Loaded"), nullptr);
    load->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(engine.Find("Loaded"), nullptr);
}

TEST_F(LifecycleTest, ShutdownRunsQuitThenDestructionHooks)
{
    struct Quitter : Probe {
        using Probe::Probe;
        // Writes directly to the recorder, so the entry is "quit" without the label.
        void OnQuit() override { recorder->Add("quit"); }
    };
    Create("Q").AddComponent<Quitter>(&recorder, "q");
    RunFrames(1);
    recorder.Clear();
    engine.Shutdown();
    // Quit comes while the component is still enabled; disabling and destruction follow in the
    // same order as for any destroyed object.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"quit", "q.Disable", "q.Destroy"}));
}

}  // namespace
}  // namespace eng
