/*
 * Plays animator graphs frame by frame and checks the state reached, the clip events fired on the
 * way and the poses that follow. Most tests share one graph and one animator from the fixture:
 * they set parameters, run frames or game time, then read the state name or the recorder, which
 * collects events from each animator the fixture makes. A change of parameter shows only once
 * frames have run. Two further tests parse graphs without an engine, one with deliberate mistakes
 * and one over the shipped data.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Expects.h"
#include "engine/data/JsonReader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <fstream>
#include <string>

namespace eng {
namespace {

// A worker: idles, walks while "Speed" is up, swings on "hit" (from any state), and sits through a timed sequence.
constexpr const char* kWorker = R"({
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "hit", "type": "Trigger"},
                 {"name": "Sitting", "type": "Bool", "default": false}, {"name": "close", "type": "Trigger"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Walk", "length": 0.5, "loop": true, "events": [{"time": 0.25, "name": "Step"}]},
    {"name": "Swing", "length": 0.5, "events": [{"time": 0.3, "name": "ResourceHit"}, {"time": 0.0, "name": "SwingStart"}]},
    {"name": "Sit", "length": 1.0,
     "events": [{"time": 0.9, "name": "TryStartAttraction"}, {"time": 0.2, "name": "TryEnterAttraction", "arg": "seat"}]},
    {"name": "Ride", "length": 2.0, "loop": true, "events": [{"time": 0.0, "name": "RideLoop"}]}
  ],
  "transitions": [
    {"from": "Any", "to": "Swing", "conditions": [{"parameter": "hit", "mode": "If"}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
    {"from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1.0},
    {"from": "Idle", "to": "Sit", "conditions": [{"parameter": "Sitting", "mode": "If"}]},
    {"from": "Sit", "to": "Ride", "hasExitTime": true, "exitTime": 1.0}
  ]
})";

class AnimatorTest : public test::SceneFixture {
protected:
    AnimatorTest()
    {
        // The animator member is created before this body runs, so it already names "Worker" when
        // the graph is added. The graph must therefore be looked up later than the component's
        // creation, or every test here would stand still.
        data::Diagnostics diagnostics;
        auto graph = ParseAnimatorGraph(kWorker, "worker", diagnostics);
        EXPECT_TRUE(diagnostics.Empty()) << diagnostics.Items().front().ToString();
        AnimatorsOf(engine).AddGraph("Worker", *graph);
    }

    // Makes an animator whose events land in the shared recorder as "State:Event", with "/arg"
    // added when there is one, as in "Sit:TryEnterAttraction/seat". The state is read while the
    // event is being delivered, so the record also proves that the animator still reports the clip
    // the event belongs to.
    Animator& MakeAnimator(std::string controller = "Worker")
    {
        Animator& made = Create("Worker").AddComponent<Animator>();
        made.controller = std::move(controller);
        made.OnClipEvent().Connect([this](Animator& a, const AnimatorClipEvent& e) {
            recorder.Add(std::string(a.GetCurrentStateInfo().name) + ":" + e.name + (e.arg.empty() ? "" : "/" + e.arg));
        });
        return made;
    }

    // Speaks for the fixture's own animator only; tests that make others ask those directly.
    std::string StateName() { return std::string(animator.GetCurrentStateInfo().name); }

    test::Recorder recorder;
    Animator& animator = MakeAnimator();
};

TEST_F(AnimatorTest, TransitionsFollowParametersAndATriggerIsConsumedByTheTransitionThatUsedIt)
{
    RunFrames(1);
    EXPECT_EQ(StateName(), "Idle");
    animator.SetFloat("Speed", 1.0f);
    RunFrames(1);
    EXPECT_EQ(StateName(), "Walk");

    animator.SetTrigger("hit");
    // A trigger reads as true while it waits to be used.
    EXPECT_TRUE(animator.GetBool("hit"));
    RunFrames(1);
    EXPECT_EQ(StateName(), "Swing");
    EXPECT_FALSE(animator.GetBool("hit"));  // consumed: the swing plays once
    RunFor(0.5);                            // exit time 1: back to Idle, and on to Walk while Speed is up
    EXPECT_EQ(StateName(), "Walk");
    animator.SetFloat("Speed", 0.0f);
    RunFrames(1);
    EXPECT_EQ(StateName(), "Idle");
    // The graph lists ResourceHit (0.3) before SwingStart (0.0). An event at time zero must still
    // fire on entering the state, and just once.
    EXPECT_EQ(recorder.Count("Swing:SwingStart"), 1u);
    EXPECT_EQ(recorder.Count("Swing:ResourceHit"), 1u);
}

TEST_F(AnimatorTest, AParameterSetByAListenerAtAClipEventActsWithinThatFrame)
{
    animator.OnClipEvent().Connect([](Animator& a, const AnimatorClipEvent& e) {
        if (e.name == "Step") {
            a.SetFloat("Speed", 0.0f);
        }
    });
    animator.SetFloat("Speed", 1.0f);
    RunFrames(1);
    ASSERT_EQ(StateName(), "Walk");
    // The limit of 60 frames makes a missing Step fail the test instead of hanging it.
    for (int frame = 0; frame < 60 && recorder.Count("Walk:Step") == 0; ++frame) {
        RunFrames(1);
    }
    ASSERT_EQ(recorder.Count("Walk:Step"), 1u);
    // The listener drops Speed below the 0.1 threshold in the middle of the update, so transitions
    // have to be looked at again after events are delivered.
    EXPECT_EQ(StateName(), "Idle") << "the walk ends in the frame of its step, not the next";
}

TEST_F(AnimatorTest, ClipEventsFireAtTheirTimesAndInOrderEvenWithinOneLargeFrame)
{
    // At 60 frames a second these scales give frames of about 0.017, 0.17 and 1.67 s. The last one
    // crosses both Sit events, the exit at 1 s and the start of Ride in a single step.
    for (const float timeScale : {1.0f, 10.0f, 100.0f}) {
        SCOPED_TRACE(timeScale);
        // Each round needs a fresh animator, since no transition leads from Ride back to Idle. The
        // fixture's own animator stays in Idle, which has no events, and so adds nothing to the
        // record.
        Animator& sitter = MakeAnimator();
        RunFrames(1);
        recorder.Clear();
        ASSERT_TRUE(engine.GetTime().SetTimeScale(timeScale));
        sitter.SetBool("Sitting", true);
        RunFor(1.05);  // 1 s of Sit, then into Ride
        EXPECT_EQ(recorder.Events(),
                  (std::vector<std::string>{"Sit:TryEnterAttraction/seat", "Sit:TryStartAttraction", "Ride:RideLoop"}));
        // Left riding, this one could add RideLoop events to the next round's record.
        engine.Destroy(sitter.GetGameObject());
        ASSERT_TRUE(engine.GetTime().SetTimeScale(1.0f));
        RunFrames(1);
    }
}

TEST_F(AnimatorTest, AnEventFiresInTheFrameItsTimePasses)
{
    animator.SetBool("Sitting", true);
    RunFrames(11);  // the first frame enters Sit and plays it; 11 frames are short of 0.2 s
    EXPECT_EQ(recorder.Count("Sit:TryEnterAttraction/seat"), 0u);
    // The twelfth frame brings the clip to 12/60 = 0.2 s, so an event due exactly at the frame's
    // end belongs to that frame.
    RunFrames(1);
    EXPECT_EQ(recorder.Count("Sit:TryEnterAttraction/seat"), 1u);
    // Sit lasts 1 s, so seconds and normalized time are the same number here.
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 12.0f / 60.0f, 1e-4f);
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsEveryLoopAlsoSeveralInOneFrame)
{
    animator.SetFloat("Speed", 1.0f);
    RunFor(1.0);
    EXPECT_EQ(recorder.Count("Walk:Step"), 2u);  // at 0.25 and 0.75 of the walk
    // The count runs on from 2. Comparing only the clip's position before and after such a frame
    // would miss both loops, as it ends about where it began.
    ASSERT_TRUE(engine.GetTime().SetTimeScale(60.0f));
    RunFrames(1);  // one frame of 1 s: two more loops
    EXPECT_EQ(recorder.Count("Walk:Step"), 4u);
}

TEST_F(AnimatorTest, TheCurrentStateTellsItsClipLengthForAClosingScreen)
{
    RunFrames(1);
    ASSERT_TRUE(animator.HasParameter("close"));
    EXPECT_FALSE(animator.HasParameter("open"));
    animator.SetTrigger("hit");
    RunFrames(1);
    const AnimatorStateInfo info = animator.GetCurrentStateInfo();
    EXPECT_EQ(info.name, "Swing");
    EXPECT_TRUE(info.HasClip());
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // This graph has a single set of states, so asking for index 1 is a caller's mistake and
    // throws instead of giving an empty state.
    EXPECT_THROW((void)animator.GetCurrentStateInfo(1), ProgrammingError);
}

TEST_F(AnimatorTest, HoldsAtSpeedZeroAndWhileTheGameIsFrozen)
{
    animator.SetBool("Sitting", true);
    RunFrames(1);
    animator.speed = 0.0f;
    // Two seconds would play all of Sit and reach Ride, so an empty record shows that the clip
    // really stood still.
    RunFor(2.0);
    EXPECT_TRUE(recorder.Events().empty());
    animator.speed = 1.0f;
    {
        // The hold freezes the game until the end of this block. Speed is back at 1 by then, so
        // the freeze alone stops the clip.
        FreezeHold hold = engine.GetTime().Freeze();
        RunFrames(120);
        EXPECT_TRUE(recorder.Events().empty());
    }
    // One frame was played before the hold: 1/60 + 0.25 is about 0.27 s, past the event at 0.2 and
    // well short of the one at 0.9.
    RunFor(0.25);
    EXPECT_EQ(recorder.Count("Sit:TryEnterAttraction/seat"), 1u);
}

TEST_F(AnimatorTest, AListenerThatDestroysTheAnimatorEndsItsEventsForTheFrame)
{
    animator.OnClipEvent().Connect(
        [this](Animator& a, const AnimatorClipEvent&) { engine.Destroy(a.GetGameObject()); });
    animator.SetBool("Sitting", true);
    // A frame now lasts about 3.3 s, so TryStartAttraction and RideLoop are due in the same step
    // as the first event. They must be dropped once the object is destroyed.
    ASSERT_TRUE(engine.GetTime().SetTimeScale(200.0f));
    RunFrames(2);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"Sit:TryEnterAttraction/seat"}));
}

TEST_F(AnimatorTest, AnUnknownParameterIsWarnedAboutOnceAndIgnored)
{
    for (int i = 0; i < 5; ++i) {
        animator.SetFloat("Sped", 1.0f);
        animator.SetBool("Speed", true);  // exists, but is a float
    }
    RunFrames(1);
    EXPECT_EQ(StateName(), "Idle");
    // Ten calls but two different mistakes, the unknown name and the wrong type, with one warning
    // for each.
    EXPECT_EQ(logs->Count(log::Level::Warn), 2);
    EXPECT_TRUE(logs->Contains("no Float parameter \"Sped\""));
}

TEST_F(AnimatorTest, AMissingOrUnsafeGraphNameIsAnErrorAndTheAnimatorStandsStill)
{
    ExpectErrors();
    test::TempDir folder;
    AnimatorsOf(engine).SetGraphDirectory(folder.Path());
    Animator& missing = MakeAnimator("Nowhere");
    // A name that steps out of the graph folder is refused as a name, while the missing graph is
    // reported by its file.
    Animator& escaping = MakeAnimator("../Worker");
    RunFrames(3);
    EXPECT_FALSE(missing.HasParameter("close"));
    EXPECT_EQ(missing.GetCurrentStateInfo().name, "");
    EXPECT_FALSE(escaping.HasParameter("close"));
    EXPECT_TRUE(logs->Contains("Nowhere.json"));
    EXPECT_TRUE(logs->Contains("\"../Worker\" cannot name an animator graph"));
    missing.SetTrigger("close");  // no graph: quietly nothing
}

TEST_F(AnimatorTest, GraphsAreReadFromTheGraphFolderByTheirControllerName)
{
    test::TempDir folder;
    std::ofstream(folder / "Door.json") << R"({"parameters": [{"name": "open", "type": "Bool"}],
        "states": [{"name": "Shut"}, {"name": "Open", "length": 0.25}],
        "transitions": [{"from": "Shut", "to": "Open", "conditions": [{"parameter": "open", "mode": "If"}]}]})";
    AnimatorsOf(engine).SetGraphDirectory(folder.Path());
    // The controller is empty at first and comes from the JSON below, before the first frame looks
    // for the graph.
    Animator& door = MakeAnimator("");
    const data::Diagnostics read =
        data::ReadJson(nlohmann::json{{"controller", "Door"}, {"speed", 2.0}}, door, "scene");
    EXPECT_TRUE(read.Empty());
    RunFrames(1);
    // The file names no default state, so the first one listed is entered; having no length, it
    // counts as having no clip.
    EXPECT_EQ(door.GetCurrentStateInfo().name, "Shut");
    EXPECT_FALSE(door.GetCurrentStateInfo().HasClip());
    door.SetBool("open", true);
    RunFrames(1);
    EXPECT_EQ(door.GetCurrentStateInfo().name, "Open");
}

TEST(AnimatorGraphTest, ReportsWhatItCannotUseByFieldAndKeepsTheRest)
{
    data::Diagnostics diagnostics;
    // The first "on" keeps its Bool type against the duplicate. That is why "Greater" on it is a
    // mistake in the second transition, while "If" is accepted in the last.
    auto graph = ParseAnimatorGraph(R"({
      "parameters": [{"name": "on", "type": "Bool"}, {"name": "on", "type": "Float"}, {"name": "n", "type": "Count"}],
      "defaultState": "Missing",
      "states": [{"name": "A", "length": 1.0, "events": [{"time": 2.0, "name": "Late"}, {"time": 0.5, "name": "Mid"}]},
                 {"name": "B", "length": -1}],
      "transitions": [{"from": "A", "to": "C"},
                      {"from": "Any", "to": "B", "conditions": [{"parameter": "on", "mode": "Greater"}]},
                      {"from": "Any", "to": "B", "conditions": [{"parameter": "off", "mode": "If"}]},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "on", "mode": "If"}]}]
    })",
                                    "data/animators/Bad.json", diagnostics);
    ASSERT_NE(graph, nullptr);
    std::string all;
    for (const auto& item : diagnostics.Items()) {
        all += item.ToString() + "\n";
    }
    // The paths count positions in the source text, so dropping a bad entry must not shift the
    // numbers of those after it.
    for (const char* expected : {"data/animators/Bad.json", "parameters[2].type", "parameters[1].name", "defaultState",
                                 "states[0].events[0].time", "states[1].length", "transitions[0].to",
                                 "transitions[1].conditions[0].mode", "transitions[2].conditions[0].parameter"}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " not in:\n" << all;
    }
    // The other three name a missing state, a mode that does not fit the type, and an unknown
    // parameter. The survivor goes from A to B, so its target index is 1.
    ASSERT_EQ(graph->transitions.size(), 1u);  // only the usable one is kept
    EXPECT_EQ(graph->transitions[0].toIndex, 1);
    ASSERT_EQ(graph->states[0].events.size(), 1u);
    EXPECT_EQ(graph->states[0].events[0].name, "Mid");
    EXPECT_EQ(graph->parameters.size(), 2u);
    // The negative length is reported and then read as zero; the state itself stays, so indices
    // into the list still hold.
    EXPECT_FLOAT_EQ(graph->states[1].length, 0.0f);

    data::Diagnostics notJson;
    // Text that is not JSON at all gives no graph, unlike the faulty fields above.
    EXPECT_EQ(ParseAnimatorGraph("[1, 2", "broken.json", notJson), nullptr);
    EXPECT_TRUE(notJson.HasErrors());
}

TEST(AnimatorGraphTest, ShippedGraphsReadWithoutProblems)
{
    const std::filesystem::path folder = std::filesystem::path(QUORVALE_DATA_DIR) / "animators";
    if (!std::filesystem::exists(folder)) {
        GTEST_SKIP() << "no data/animators folder";
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        data::Diagnostics diagnostics;
        EXPECT_NE(LoadAnimatorGraph(entry.path(), diagnostics), nullptr) << entry.path();
        // Any reported item fails the test, even when a graph was still returned.
        for (const auto& item : diagnostics.Items()) {
            ADD_FAILURE() << item.ToString();
        }
    }
}

TEST_F(AnimatorTest, APoseFollowsTheStatePlayedAndHoldsItsRestElsewhereAlsoAfterOthersTurnedIt)
{
    // The limb hangs under the animator's object, its only link to the animator here.
    GameObject& limb = Create("Arm", &animator.GetTransform());
    // A rest rotation other than identity shows whether a pose is added to the rest or replaces
    // it.
    const glm::quat rest = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    limb.GetTransform().SetLocalRotation(rest);
    auto& pose = limb.AddComponent<AnimatorPose>();
    pose.poses = {{"Walk", {{0.0f, {0, 0, 0}}, {0.5f, {60, 0, 0}}, {1.0f, {0, 0, 0}}}},
                  {"Sit", {{0.0f, {-85, 0, 0}}, {1.0f, {-85, 0, 0}}}}};
    // The angle in degrees of the turn still missing between the expected and the actual rotation.
    auto angleTo = [&](const glm::quat& expected) {
        return glm::degrees(glm::angle(glm::inverse(expected) * limb.GetTransform().LocalRotation()));
    };

    RunFrames(3);
    EXPECT_LT(angleTo(rest), 0.01f) << "idling: no pose, the rest rotation";
    limb.GetTransform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(1, 0, 0)));  // turned by someone else
    RunFrames(1);
    EXPECT_LT(angleTo(rest), 0.01f) << "back at rest the next frame";

    animator.SetFloat("Speed", 1.0f);
    RunFrames(1);
    ASSERT_EQ(StateName(), "Walk");
    const AnimatorStateInfo walk = animator.GetCurrentStateInfo();
    // One frame of Walk is 1/60 of 0.5 s, or 1/30 of the clip, which puts the swing near 4
    // degrees. The check that it is above zero keeps the comparison below from passing on the rest
    // rotation alone.
    const glm::vec3 swing = AnimatorPose::Sample(pose.poses[0], walk.normalizedTime, walk.loop);
    EXPECT_GT(swing.x, 0.0f);
    EXPECT_LT(angleTo(rest * glm::quat(glm::radians(swing))), 0.01f) << "the walk's keys";

    animator.SetFloat("Speed", 0.0f);
    animator.SetBool("Sitting", true);
    // No transition leads from Walk straight to Sit; the way goes through Idle, and three frames
    // leave room for it.
    RunFrames(3);
    ASSERT_EQ(StateName(), "Sit");
    // Both Sit keys hold -85 degrees, so the expected rotation does not depend on how far the clip
    // has played.
    const glm::quat seated = rest * glm::quat(glm::radians(glm::vec3(-85, 0, 0)));
    EXPECT_LT(angleTo(seated), 0.01f);
    limb.GetTransform().SetLocalRotation(rest);
    // The pose must be written again even though its value has not changed since the last frame.
    RunFrames(1);
    EXPECT_LT(angleTo(seated), 0.01f) << "a held pose is put back after others turned the limb";
}

}  // namespace
}  // namespace eng
