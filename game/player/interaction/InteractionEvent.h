#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/player/interaction/InteractionState.h"

class InteractionController;

/// An event that content can bind to an area's state; the areas themselves raise none.
using InteractionEvent = eng::Signal<void(InteractionController&, InteractionState)>;
