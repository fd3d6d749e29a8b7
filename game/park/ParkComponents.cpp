/*
 * Hands the park's component types to the component registry it is given, one Register call for
 * each type. The function is a straight run with no condition, no state of its own and no result,
 * so each call makes the same registrations in the same order. The long include list serves the
 * type arguments, since a class has to be declared before it can be named in one.
 */
#include "game/park/ParkComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/park/ParkStageController.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerAnimationController.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/customers/HostController.h"
#include "game/park/customers/VIPParkCustomer.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/PukeMoneyGenerator.h"
#include "game/park/restrooms/ToiletCleaningDetector.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/restrooms/ToiletHostController.h"
#include "game/park/restrooms/ToiletManager.h"
#include "game/park/rides/AttractionAnimationEvent.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionCustomerDetector.h"
#include "game/park/rides/AttractionFireUIController.h"
#include "game/park/rides/AttractionFixingController.h"
#include "game/park/rides/AttractionPaymentController.h"
#include "game/park/rides/AttractionReconstructionController.h"
#include "game/park/rides/AttractionReconstructionSpendController.h"
#include "game/park/rides/AttractionReconstructionUIController.h"
#include "game/park/rides/AttractionRotor.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/park/rides/BalconMoneyStackController.h"
#include "game/park/rides/BrokenState.h"
#include "game/park/rides/SeatsCounterBase.h"
#include "game/park/spa/BaseSpaServiceController.h"
#include "game/park/spa/SpaServicesManager.h"
#include "game/park/stores/CustomerDetector.h"
#include "game/park/stores/FoodmeterController.h"
#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreHostController.h"
#include "game/park/stores/StoreManager.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/park/stores/StoreSupplierController.h"
#include "game/park/stores/StoreTicketController.h"

// The registry belongs to the caller, and no reference to it is kept here after the call. Types
// are passed as template arguments, not as strings, so a class that is renamed or removed stops
// the build at its line. The reverse is not caught: a new component whose line is forgotten still
// compiles, so add the line together with the class.
void RegisterParkComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<ParkStageController>();
    registry.Register<AttractionController>();
    registry.Register<AttractionsManager>();
    registry.Register<AttractionAnimationEvent>();
    // CheckState has no include bearing its name; the same holds for AttractionCounter,
    // ParkCustomer, TicketController and some others below. Their declarations arrive through
    // headers named differently, so find where a type is declared before removing an include that
    // seems to match no line here.
    registry.Register<CheckState>();
    registry.Register<AttractionCustomerDetector>();
    registry.Register<AttractionCounter>();
    registry.Register<EntranceCounter>();
    registry.Register<AttractionPaymentController>();
    registry.Register<BalconPaymentController>();
    registry.Register<BalconMoneyStackController>();
    registry.Register<AttractionRotor>();
    registry.Register<AttractionFixingController>();
    registry.Register<AttractionReconstructionController>();
    registry.Register<AttractionReconstructionSpendController>();
    registry.Register<AttractionReconstructionUIController>();
    registry.Register<BrokenState>();
    registry.Register<AttractionFireUIController>();
    registry.Register<CustomerManager>();
    registry.Register<ParkCustomer>();
    // Register is instantiated for exactly the type written, so the line for ParkCustomer does not
    // cover VIPParkCustomer, and each needs its own.
    registry.Register<VIPParkCustomer>();
    registry.Register<CustomerQueueController>();
    registry.Register<CustomerTaskController>();
    registry.Register<TicketController>();
    registry.Register<CustomerAnimationController>();
    registry.Register<VIPCustomerAnimationController>();
    registry.Register<BalconHostGuestController>();
    registry.Register<HostController>();
    registry.Register<AttractionHostController>();
    registry.Register<ParkEntranceHostController>();
    registry.Register<StoreController>();
    registry.Register<StoreManager>();
    registry.Register<StoreStorageController>();
    registry.Register<StoreSupplierController>();
    registry.Register<FoodmeterController>();
    registry.Register<StoreTicketController>();
    registry.Register<StoreHostController>();
    registry.Register<CustomerDetector>();
    registry.Register<ToiletController>();
    registry.Register<ToiletManager>();
    registry.Register<ToiletCleaningDetector>();
    registry.Register<ToiletHostController>();
    registry.Register<PukeController>();
    registry.Register<PukeMoneyGenerator>();
    registry.Register<BaseSpaServiceController>();
    // Each type appears once in this list; look for an existing line before adding one.
    registry.Register<SpaServicesManager>();
}
