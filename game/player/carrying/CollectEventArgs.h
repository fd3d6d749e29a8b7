#pragma once

class CollectibleController;

/// The pick-up an event is about.
struct CollectEventArgs {
    CollectibleController* collectible = nullptr;
};
