#pragma once

#include "engine/data/ComponentRegistry.h"

/// Registers the unlock and upgrade pay areas and their cost labels that scenes and templates author.
void RegisterUnlockAreaComponents(eng::data::ComponentRegistry& registry);
