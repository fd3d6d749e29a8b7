#pragma once

#include "game/framework/util/State.h"

// The customer's states that the service points switch it to. They hold no behaviour yet: the customers that walk
// the park fill them in; until then a switch is recorded by the customer's state machine and nothing moves.

/// Waiting in a service point's queue.
class CustomerQueueState final : public State {};
/// Walking from the queue to its ride seat.
class CustomerGoToAttractionState final : public State {};
/// Sick after a ride.
class CustomerPukeState final : public State {};
/// Walking out of the park.
class CustomerLeaveParkState final : public State {};
