#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/CharacterMotor.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/player/interaction/InteractionController.h"
#include "game/player/interaction/InteractionTrigger.h"
#include "tests/support/SceneFixture.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <memory>

#include <string>
#include <utility>
#include <vector>

namespace interaction_test {

/// A motor whose velocity the test sets: the character stands still or moves as told, wherever it is put.
class TestMotor final : public CharacterMotor {
public:
    void SetVelocity(const glm::vec3& velocity) { velocity_ = velocity; }
};

/// Moves its object to the next of `positions` in each fixed step, before the physics of that step.
class FixedStepMover final : public eng::Component {
public:
    std::vector<glm::vec3> positions;

protected:
    void OnFixedUpdate() override
    {
        if (next_ < positions.size()) {
            GetTransform().SetPosition(positions[next_++]);
        }
    }

private:
    std::size_t next_ = 0;
};

/// An area that writes down every handler it runs, "<frame> <handler> <actor>", into a log it shares with its
/// per-actor instances.
class RecordingArea : public InteractionController {
public:
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    InteractionController& GetInstance() override
    {
        auto& instance = static_cast<RecordingArea&>(InteractionController::GetInstance());
        instance.log = log;
        return instance;
    }
    using InteractionController::GetInstance;

    void OnInteractionFailed() override { Record("Failed"); }
    void OnInteractionBegin() override
    {
        Record("Begin");
        InteractionController::OnInteractionBegin();
    }
    void OnInteractionTransitionIn() override
    {
        Record("TransitionIn");
        InteractionController::OnInteractionTransitionIn();
    }
    void OnInteraction() override
    {
        Record("Interacting");
        InteractionController::OnInteraction();
    }
    void OnInteractionEnd() override
    {
        Record("End");
        InteractionController::OnInteractionEnd();
    }

    /// The entries that name `handler`, in order, without their frames: "Begin A", "Begin B".
    std::vector<std::string> Runs(const std::string& handler) const
    {
        std::vector<std::string> found;
        for (const std::string& line : *log) {
            const std::string rest = line.substr(line.find(' ') + 1);
            if (rest.rfind(handler + " ", 0) == 0) {
                found.push_back(rest);
            }
        }
        return found;
    }

protected:
    InteractionController& NewInstance() override { return AddInstance<RecordingArea>(); }

private:
    void Record(const std::string& handler)
    {
        InteractionActor* actor = CurrentActor();
        log->push_back(fmt::format("{} {} {}", GetEngine().GetTime().FrameCount(), handler,
                                   actor != nullptr ? actor->GetGameObject().Name() : "-"));
    }
};

/// A character that areas can serve: a small box, a controller with a test motor, and an interaction actor.
struct Actor {
    eng::GameObject* object = nullptr;
    TestMotor* motor = nullptr;
    AICharacterController* character = nullptr;
    InteractionActor* actor = nullptr;

    void Walk(const glm::vec3& velocity) const { motor->SetVelocity(velocity); }
    void StandStill() const { motor->SetVelocity(glm::vec3(0.0f)); }
    void MoveTo(const glm::vec3& position) const { object->GetTransform().SetPosition(position); }
};

/// Areas 2 m wide around their position; one physics step per frame (1/60 s), so an actor put inside enters in the
/// next frame's physics and the area's first handler runs in that frame's update.
class InteractionFixture : public eng::test::SceneFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static inline const glm::vec3 kOutside{20.0f, 0.0f, 0.0f};

    InteractionFixture() { engine.GetTime().SetFixedDeltaTime(static_cast<float>(engine.Config().frameDelta)); }

    template <class Area>
    std::pair<Area*, InteractionTrigger*> MakeArea(const glm::vec3& position = glm::vec3(0.0f),
                                                   const std::string& name = "Area")
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        auto& volume = object.AddComponent<eng::BoxCollider>();
        volume.size = {2.0f, 2.0f, 2.0f};
        volume.isTrigger = true;
        auto& area = object.AddComponent<Area>();
        auto& trigger = object.AddComponent<InteractionTrigger>();
        trigger.controller = &area;
        return {&area, &trigger};
    }

    Actor MakeActor(const std::string& name = "Actor", const glm::vec3& position = kOutside,
                    InteractionActorType type = InteractionActorType::Player)
    {
        Actor made;
        eng::Engine::Batch batch(engine);
        made.object = &Create(name);
        made.object->GetTransform().SetPosition(position);
        made.object->AddComponent<eng::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        made.motor = &made.object->AddComponent<TestMotor>();
        made.character = &made.object->AddComponent<AICharacterController>();
        made.character->motors = {made.motor};
        made.actor = &made.object->AddComponent<InteractionActor>();
        made.actor->actorType = type;
        return made;
    }

    /// Seconds of game time since the fixture began.
    double Now() const { return engine.GetTime().GameTime(); }
};

}  // namespace interaction_test
