/*
 * Makes the pay area and cost label components known to the registry the caller passes in, one
 * Register call per type. It keeps no state and creates no components itself.
 */
#include "game/progression/unlocks/UnlockAreaComponents.h"

#include "game/progression/unlocks/AttractionUnlockableUIController.h"
#include "game/progression/unlocks/AttractionUpgradableUIController.h"
#include "game/progression/unlocks/SpendController.h"
#include "game/progression/unlocks/UnlockableSpendController.h"
#include "game/progression/unlocks/UnlockableSpendStepInteractionController.h"
#include "game/progression/unlocks/UnlockableSpendTimeInteractionController.h"
#include "game/progression/unlocks/UnlockableUIController.h"
#include "game/progression/unlocks/UnlockableUnlockController.h"
#include "game/progression/unlocks/UpgradableSpendController.h"
#include "game/progression/unlocks/UpgradableUIController.h"

// Base types are listed beside the types built on them, because each is registered under its own
// type. A new pay area or label that scenes should author needs its own line here, along with the
// include that gives Register the complete type.
void RegisterUnlockAreaComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<SpendController>();
    registry.Register<UnlockableUnlockController>();
    registry.Register<UnlockableSpendStepInteractionController>();
    registry.Register<UnlockableSpendTimeInteractionController>();
    registry.Register<UnlockableSpendController>();
    registry.Register<UnlockableUIController>();
    registry.Register<AttractionUnlockableUIController>();
    registry.Register<UpgradableSpendController>();
    registry.Register<UpgradableUIController>();
    registry.Register<AttractionUpgradableUIController>();
}
