// Characters on a park-sized mesh: 200 customers (controller, agent motor, agent, model) walking for 10 s of game
// time, and the path query a character makes when it is sent somewhere.
#include "bench/BenchPark.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Engine.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/AICharacterMotor.h"

#include <benchmark/benchmark.h>

#include <optional>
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

}  // namespace
