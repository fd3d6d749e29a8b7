#pragma once

#include "engine/data/ComponentRegistry.h"

/// Registers the unlock pay areas and cost labels that scenes and templates author.
void RegisterUnlockAreaComponents(eng::data::ComponentRegistry& registry);
