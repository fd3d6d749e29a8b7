// Feeds bytes to the headless runner's input script reader, a file the person running the game hands it. What it
// accepts must be usable as it stands (every event timed and in order, its values finite) and read the same again;
// what it refuses must leave the script it had. The accepted events are then played for a few frames against a
// small level with a player on it, so that what a script may carry reaches the steering, the axes and the motor.
#include "apps/headless/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/ArcadeIdlePlayerMotor.h"
#include "game/player/characters/CharacterAnimationController.h"
#include "game/player/characters/CharacterMovement.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

/// A script every run starts from, so that a refused input can be seen to keep it.
constexpr const char* kPrimer = R"([{"at": 0.5, "joystick": [0, 1]}, {"at": 0.25, "key": "Back"}])";
constexpr int kFrames = 8;

bool Finite(const std::optional<glm::vec2>& v)
{
    return !v || (std::isfinite(v->x) && std::isfinite(v->y));
}

bool SameEvent(const InputScript::Event& a, const InputScript::Event& b)
{
    return a.at == b.at && a.joystick == b.joystick && a.release == b.release && a.key == b.key && a.focus == b.focus &&
           a.walkToPoint == b.walkToPoint && a.walkToObject == b.walkToObject && a.video == b.video && a.tap == b.tap;
}

bool SameEvents(const std::vector<InputScript::Event>& a, const std::vector<InputScript::Event>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameEvent(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

void CheckAccepted(const std::vector<InputScript::Event>& events)
{
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputScript::Event& event = events[i];
        if (!std::isfinite(event.at) || event.at < 0.0 || (i > 0 && events[i - 1].at > event.at)) {
            __builtin_trap();  // untimed, or out of order: Apply would stall on it or skip what follows
        }
        // ("release": false is read as an action that does nothing, so an event may hold none.)
        if (!Finite(event.joystick) || !Finite(event.walkToPoint) || !Finite(event.tap) ||
            (event.walkToObject && event.walkToObject->empty())) {
            __builtin_trap();
        }
    }
}

/// Level ground and a player built as the player's template builds one, without its model and animator.
void MakeLevel(eng::Engine& engine)
{
    eng::GameObject& ground = engine.CreateGameObject("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<eng::BoxCollider>().size = {40.0f, 1.0f, 40.0f};
    engine.CreateGameObject("Goal").GetTransform().SetPosition({3.0f, 0.0f, 2.0f});

    eng::Engine::Batch batch(engine);
    eng::GameObject& player = engine.CreateGameObject("Player");
    auto& mover = player.AddComponent<eng::CharacterMover>();
    mover.center = {0.0f, 0.8f, 0.0f};
    mover.radius = 0.4f;
    mover.height = 1.6f;
    player.AddComponent<CharacterMovement>();
    auto& motor = player.AddComponent<ArcadeIdlePlayerMotor>();
    auto& controller = player.AddComponent<AICharacterController>();
    eng::GameObject& model = engine.CreateGameObject("Model", &player.GetTransform());
    auto& animation = model.AddComponent<CharacterAnimationController>();
    controller.character = &model;
    controller.animation = &animation;
    controller.motors = {&motor};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::log::ScopedSink quiet(std::make_shared<eng::log::MemorySink>());
    const std::string text(reinterpret_cast<const char*>(data), size);

    InputScript script;
    std::string error;
    if (!script.Parse(kPrimer, "primer.json", error)) {
        __builtin_trap();
    }
    const std::vector<InputScript::Event> primed = script.Events();

    error.clear();
    const bool accepted = script.Parse(text, "fuzz.json", error);
    if (!accepted) {
        // Refused with a reason naming the file, and the script it had is kept whole.
        if (error.rfind("fuzz.json: ", 0) != 0 || !SameEvents(script.Events(), primed)) {
            __builtin_trap();
        }
        return 0;
    }
    CheckAccepted(script.Events());
    InputScript again;
    std::string againError;
    if (!again.Parse(text, "fuzz.json", againError) || !SameEvents(again.Events(), script.Events())) {
        __builtin_trap();
    }

    eng::Engine engine;
    engine.SetWallClock(std::make_shared<eng::FakeWallClock>());
    MakeLevel(engine);
    engine.AddSystem(eng::FramePhase::Input, [&] { script.Apply(engine); });
    engine.RunFrames(kFrames);
    // Every event due by the last frame was applied, whatever it held.
    const double end = engine.GetTime().UnscaledTime();
    if (!script.Events().empty() && script.Events().back().at < end && !script.Finished()) {
        __builtin_trap();
    }
    return 0;
}
