#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// The sound component types that scenes and templates author (the engine's audio source included).
void RegisterSoundComponents(eng::data::ComponentRegistry& registry);
