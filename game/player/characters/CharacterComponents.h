#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// Registers the character component types that templates name: controllers, states, motors, the walker, the
/// platform follower, the animation and ragdoll controllers, and the joystick.
void RegisterCharacterComponents(eng::data::ComponentRegistry& registry);
