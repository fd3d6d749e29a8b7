#pragma once

#include "game/framework/util/SceneSingleton.h"

/// Placed in the game scene; it has no behaviour of its own.
class ApplicationManager final : public SceneSingleton<ApplicationManager> {};
