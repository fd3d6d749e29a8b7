/*
 * Shared ground for the physics tests: helpers that build colliders in a scene, and a component
 * that writes the trigger callbacks it receives to a recorder. Probes attached through the fixture
 * write to the same recorder, so a test can compare the order of callbacks across objects as one
 * list of strings.
 */
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

#include <functional>
#include <string>

namespace eng::physics_test {

/// Records the trigger callbacks it gets as "<label>.Enter(<other object>)"; `onCallback` may act inside them.
class TriggerProbe : public Component {
public:
    // Used without a null check, so it must be set before a callback can arrive; Probe() does
    // this.
    test::Recorder* recorder = nullptr;
    std::string label;
    std::function<void(const std::string& callback, Collider& other)> onCallback;

protected:
    void OnTriggerEnter(Collider& other) override { Record("Enter", other); }
    void OnTriggerStay(Collider& other) override { Record("Stay", other); }
    void OnTriggerExit(Collider& other) override { Record("Exit", other); }

private:
    void Record(const std::string& callback, Collider& other)
    {
        // Recorded before onCallback runs, so the event is kept even when the callback destroys
        // this probe or its object.
        recorder->Add(label + "." + callback + "(" + other.GetGameObject().Name() + ")");
        if (onCallback) {
            onCallback(callback, other);
        }
    }
};

/// One fixed step per frame, so that a frame is a physics step.
class PhysicsFixture : public test::SceneFixture {
protected:
    // A test may set another step length afterwards, before it runs frames, to separate steps from
    // frames.
    PhysicsFixture() { engine.GetTime().SetFixedDeltaTime(static_cast<float>(engine.Config().frameDelta)); }

    PhysicsWorld& World() { return PhysicsOf(engine); }

    BoxCollider& AddBox(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger = false)
    {
        GameObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        // Fields are written straight after the component is added and before any frame runs, so
        // the first step already sees the final shape.
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    SphereCollider& AddSphere(const std::string& name, const glm::vec3& position, float radius, bool trigger = false)
    {
        GameObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return sphere;
    }
    // Each call adds another probe, so one object can carry several listeners told apart by their
    // labels.
    TriggerProbe& Probe(GameObject& object, const std::string& label)
    {
        auto& probe = object.AddComponent<TriggerProbe>();
        probe.recorder = &recorder;
        probe.label = label;
        return probe;
    }

    test::Recorder recorder;
};

}  // namespace eng::physics_test
