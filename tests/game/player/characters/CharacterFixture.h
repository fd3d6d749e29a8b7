#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/ArcadeIdlePlayerMotor.h"
#include "game/player/characters/CharacterAnimationController.h"
#include "game/player/characters/CharacterMovement.h"
#include "game/player/characters/TouchJoystick.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace characters_test {

/// The parts of a player built in code, as the player's template puts them together.
struct PlayerParts {
    eng::GameObject* object = nullptr;
    eng::CharacterMover* mover = nullptr;
    CharacterMovement* walker = nullptr;
    ArcadeIdlePlayerMotor* motor = nullptr;
    AICharacterController* controller = nullptr;
    eng::GameObject* model = nullptr;
    eng::Animator* animator = nullptr;
};

/// Level ground 100 x 100 with its top at y 0, one physics step per frame (1/60 s), the player's animator graph
/// from the data folder, and builders for a player and a joystick on a 1000 x 2000 screen.
class CharacterFixture : public eng::ui::test::UiFixture {
protected:
    CharacterFixture()
    {
        engine.GetTime().SetFixedDeltaTime(static_cast<float>(engine.Config().frameDelta));
        eng::data::Diagnostics diagnostics;
        auto graph =
            eng::LoadAnimatorGraph(std::filesystem::path(QUORVALE_DATA_DIR) / "animators" / "Player.json", diagnostics);
        EXPECT_TRUE(graph != nullptr && diagnostics.Empty());
        if (graph != nullptr) {
            eng::AnimatorsOf(engine).AddGraph("Player", *graph);
        }
        eng::GameObject& ground = Create("Ground");
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<eng::BoxCollider>().size = {100.0f, 1.0f, 100.0f};
    }

    PlayerParts MakePlayer(const glm::vec3& position = glm::vec3(0.0f))
    {
        PlayerParts parts;
        eng::Engine::Batch batch(engine);  // the hooks run once every part is in place, as a template's do
        parts.object = &Create("Player");
        parts.object->GetTransform().SetPosition(position);
        parts.mover = &parts.object->AddComponent<eng::CharacterMover>();
        parts.mover->center = {0.0f, 0.8f, 0.0f};
        parts.mover->radius = 0.4f;
        parts.mover->height = 1.6f;
        parts.walker = &parts.object->AddComponent<CharacterMovement>();
        parts.motor = &parts.object->AddComponent<ArcadeIdlePlayerMotor>();
        parts.controller = &parts.object->AddComponent<AICharacterController>();
        parts.model = &Create("Model", &parts.object->GetTransform());
        parts.animator = &parts.model->AddComponent<eng::Animator>();
        parts.animator->controller = "Player";
        auto& animation = parts.model->AddComponent<CharacterAnimationController>();
        parts.controller->character = parts.model;
        parts.controller->animation = &animation;
        parts.controller->motors = {parts.motor};
        return parts;
    }

    /// A screen canvas with an event system and the joystick over all of it; its picture is not a touch target.
    TouchJoystick& MakeJoystick(float radius = 100.0f)
    {
        Create("EventSystem").AddComponent<eng::ui::EventSystem>();
        canvas = &MakeCanvas("Interface");
        eng::Engine::Batch batch(engine);
        eng::ui::RectTransform& area = MakeRect("Touch Joystick", canvas->GetTransform(), {0, 0}, {1000, 2000});
        picture = &MakeRect("Joystick", area.GetTransform(), {500, 1000}, {0, 0});
        ringRect = &MakeRect("Ring", picture->GetTransform(), {0, 0}, {10, 10});
        knob = &MakeRect("Thumbstick", ringRect->GetTransform(), {0, 0}, {40, 40});
        TouchJoystick& joystick = area.GetGameObject().AddComponent<TouchJoystick>();
        joystick.radius = radius;
        joystick.joystick = picture;
        joystick.ring = ringRect;
        joystick.thumbstick = knob;
        return joystick;
    }

    /// Frames with the "Horizontal" and "Vertical" axes held, as the keys or the script hold them.
    void Steer(glm::vec2 axes, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Frame([axes](eng::Input& input) {
                input.SetAxis("Horizontal", axes.x);
                input.SetAxis("Vertical", axes.y);
            });
        }
    }

    static glm::vec3 Level(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

    eng::GameObject* canvas = nullptr;
    eng::ui::RectTransform* picture = nullptr;
    eng::ui::RectTransform* ringRect = nullptr;
    eng::ui::RectTransform* knob = nullptr;
};

}  // namespace characters_test
