#pragma once

#include "engine/data/ComponentRegistry.h"

/// Registers the player's components that templates author: the player controllers and the avatars.
void RegisterPlayerComponents(eng::data::ComponentRegistry& registry);
