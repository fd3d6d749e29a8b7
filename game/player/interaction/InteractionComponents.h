#pragma once

#include "engine/data/ComponentRegistry.h"

/// Registers the interaction area components that scenes and templates author.
void RegisterInteractionComponents(eng::data::ComponentRegistry& registry);
