#pragma once

#include "engine/data/ComponentRegistry.h"

/// Registers the unlockables, upgradables and feature unlocks that scenes and templates author.
void RegisterUnlockModelComponents(eng::data::ComponentRegistry& registry);
