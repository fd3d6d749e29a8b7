#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class AttractionController;

/// A sickness mess. While it lies at a ride (its object exists), the ride seats nobody new and no rider gets sick.
class PukeController : public eng::Component {
public:
    eng::Ref<AttractionController> attractionController;  ///< the ride it lies at, set by the ride
};
