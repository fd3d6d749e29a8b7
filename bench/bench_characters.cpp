// Characters on a park-sized mesh: 200 customers (controller, agent motor, agent, model) walking for 10 s of game
// time, and the path query a character makes when it is sent somewhere. Also 200 customer models posed by their
// animators, with the limbs of the shipped customer template.
#include "bench/BenchPark.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/data/JsonReader.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Engine.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/AICharacterMotor.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kCustomers = 200;

/// The benchmark park, with customers as their template makes them.
class Park : public bench::BenchPark {
public:
    /// A customer as its template makes it: the agent, the agent motor and the controller, with a model to turn.
    AICharacterController& MakeCustomer(const glm::vec3& position)
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = engine.CreateGameObject("Customer");
        object.GetTransform().SetPosition(position);
        object.AddComponent<eng::nav::NavMeshAgent>();
        auto& motor = object.AddComponent<AICharacterMotor>();
        auto& controller = object.AddComponent<AICharacterController>();
        eng::GameObject& model = engine.CreateGameObject("Model", &object.GetTransform());
        controller.character = &model;
        controller.motors = {&motor};
        controller.moveSpeed = 3.5f;
        return controller;
    }
};

/// One frame of 200 customers walking between random points across the park, over 600 frames (10 s of game time at
/// 60 frames a second); a customer that arrives is sent on at once. Goal: under 0.5 ms a frame.
void BM_TwoHundredCustomersWalkingThePark(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    Park park;
    if (!park.built) {
        state.SkipWithError("the park's mesh did not build");
        return;
    }
    std::vector<AICharacterController*> customers;
    for (int i = 0; i < kCustomers; ++i) {
        customers.push_back(&park.MakeCustomer(park.RandomPoint()));
    }
    park.engine.RunFrames(1);  // the characters start: their motors and agents switch on
    for (AICharacterController* customer : customers) {
        customer->SetDestination(park.RandomPoint());
    }
    int resent = 0;
    for (auto _ : state) {
        park.engine.Step();
        for (AICharacterController* customer : customers) {
            auto* motor = static_cast<AICharacterMotor*>(customer->CurrentMotor());
            if (!motor->Agent()->HasPath()) {
                customer->SetDestination(park.RandomPoint());
                ++resent;
            }
        }
    }
    state.counters["customers"] = kCustomers;
    state.counters["resent"] = resent;
}
BENCHMARK(BM_TwoHundredCustomersWalkingThePark)->Unit(benchmark::kMicrosecond)->Iterations(600);

/// A customer sent to a random walkway point: the controller's request through the motor to the agent, which finds
/// its path at once. Goal: under 20 us on average.
void BM_CustomerPathQueryAcrossThePark(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    Park park;
    if (!park.built) {
        state.SkipWithError("the park's mesh did not build");
        return;
    }
    std::vector<glm::vec3> points;
    for (int i = 0; i < 512; ++i) {
        points.push_back(park.RandomPoint());
    }
    AICharacterController& customer = park.MakeCustomer(points[0]);
    park.engine.RunFrames(1);
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        found += customer.SetDestination(points[(i * 7 + 3) % 512]) ? 1 : 0;
        ++i;
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_CustomerPathQueryAcrossThePark)->Unit(benchmark::kMicrosecond);

/// The limbs of the shipped customer template: each object's name with the poses of its AnimatorPose.
std::vector<std::pair<std::string, std::vector<eng::AnimatorPose::Pose>>> CustomerLimbs()
{
    std::vector<std::pair<std::string, std::vector<eng::AnimatorPose::Pose>>> limbs;
    const eng::data::JsonResult parsed = eng::data::ReadJsonFile(QUORVALE_DATA_DIR "/templates/Customer.json");
    if (!parsed) {
        return limbs;
    }
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "eng::AnimatorPose") {
                eng::AnimatorPose pose;
                eng::data::ReadJson(component, pose, "Customer.json");
                limbs.emplace_back(object.value("name", ""), pose.poses);
            }
        }
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
            walk(child);
        }
    };
    walk(*parsed.value);
    return limbs;
}

/// One frame of 200 customer models (the shipped customer animator, the template's five posed limbs) in a mix of
/// what a late park shows: walking, queueing, riding and standing, a quarter each. Only the animators and the
/// poses run.
void BM_TwoHundredCustomerModelsPosed(benchmark::State& state)
{
    eng::log::ScopedSink quiet(nullptr);
    eng::Engine engine;
    eng::AnimatorsOf(engine).SetGraphDirectory(QUORVALE_DATA_DIR "/animators");
    const auto limbs = CustomerLimbs();
    if (limbs.empty()) {
        state.SkipWithError("the customer template has no posed limbs");
        return;
    }
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < kCustomers; ++i) {
        eng::Engine::Batch batch(engine);
        eng::GameObject& model = engine.CreateGameObject("Model");
        model.GetTransform().SetPosition({static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)});
        auto& animator = model.AddComponent<eng::Animator>();
        animator.controller = "Customer";
        animators.push_back(&animator);
        for (const auto& [name, poses] : limbs) {
            eng::GameObject& limb = engine.CreateGameObject(name, &model.GetTransform());
            limb.AddComponent<eng::AnimatorPose>().poses = poses;
        }
    }
    engine.RunFrames(1);
    for (std::size_t i = 0; i < animators.size(); ++i) {
        switch (i % 4) {
            case 0: animators[i]->SetFloat("Speed", 1.0f); break;
            case 1: animators[i]->SetBool("Queueing", true); break;
            case 2: animators[i]->SetBool("Sitting", true); break;
            default: break;
        }
    }
    engine.RunFrames(2);
    for (auto _ : state) {
        engine.Step();
    }
    state.counters["limbs"] = static_cast<double>(kCustomers * limbs.size());
}
BENCHMARK(BM_TwoHundredCustomerModelsPosed)->Unit(benchmark::kMicrosecond);

}  // namespace
