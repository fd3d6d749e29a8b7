/*
 * Makes the staff component types known to the registry in a single call, so that scenes can
 * create them.
 */
#include "game/park/workers/WorkerComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/park/workers/CleaningWorker.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/analytics/CustomEventsID.h"
#include "game/park/workers/MaintenanceParkWorker.h"
#include "game/park/workers/MaintenceOfficeController.h"
#include "game/park/workers/StoreWorker.h"
#include "game/park/workers/WorkerManager.h"
#include "game/park/workers/WorkerStates.h"
#include "game/park/workers/WorkerStationController.h"
#include "game/services/analytics/WorkerCustomEvent.h"

void RegisterWorkerComponents(eng::data::ComponentRegistry& registry)
{
    // The concrete worker kinds are registered, but the shared Worker base is not. The states are
    // not registered here either, since workers request them by type through SwitchState. The
    // office and its trigger area are two separate components, so each has its own entry.
    registry.Register<WorkerManager>();
    registry.Register<StoreWorker>();
    registry.Register<CleaningWorker>();
    registry.Register<MaintenanceParkWorker>();
    registry.Register<WorkerStationController>();
    registry.Register<StoreWorkerStationController>();
    registry.Register<CleaningWorkerStationController>();
    registry.Register<MaintenanceWorkerStationController>();
    registry.Register<MaintenceOfficeController>();
    registry.Register<MaintenceOfficeDetetor>();
    registry.Register<WorkerCustomEvent>();
}
