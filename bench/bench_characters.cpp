// Characters on a park-sized mesh: 200 customers (controller, agent motor, agent, model) walking for 10 s of game
// time, and the path query a character makes when it is sent somewhere.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Engine.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/AICharacterMotor.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace {

constexpr float kParkSide = 120.0f;  // units; the park's ground is a square centred on the origin
constexpr int kCustomers = 200;

/// The park: open ground with a 6 x 6 grid of 8 x 8 ride blocks and walkways between them.
class Park {
public:
    Park()
    {
        eng::GameObject& ground = engine.CreateGameObject("Ground");
        ground.AddComponent<eng::nav::NavMeshSource>().size = {kParkSide, 0.0f, kParkSide};
        for (int x = 0; x < 6; ++x) {
            for (int z = 0; z < 6; ++z) {
                eng::GameObject& ride = engine.CreateGameObject("Ride");
                ride.GetTransform().SetPosition({-50.0f + 20.0f * x, 1.5f, -50.0f + 20.0f * z});
                ride.AddComponent<eng::nav::NavMeshObstacle>().size = {8.0f, 3.0f, 8.0f};
            }
        }
        eng::GameObject& mesh = engine.CreateGameObject("NavMesh");
        built = mesh.AddComponent<eng::nav::NavMeshSurface>().BuildNavMesh();
    }

    /// A point on the walkways, drawn from the park's own generator.
    glm::vec3 RandomPoint()
    {
        while (true) {
            const glm::vec3 p(random.Range(-55.0f, 55.0f), 0.0f, random.Range(-55.0f, 55.0f));
            if (std::optional<glm::vec3> hit = eng::nav::NavOf(engine).SamplePosition(p, 0.5f)) {
                return *hit;
            }
        }
    }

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

    eng::Engine engine;
    eng::Random random{12345};
    bool built = false;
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
