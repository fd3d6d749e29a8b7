#include "game/park/customers/CustomerTaskController.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/HostController.h"

void TicketController::OnCreate()
{
    if (!hostControllers.empty()) {
        return;
    }
    for (HostController* host : GetGameObject().GetComponentsInChildren<HostController>(true)) {
        hostControllers.emplace_back(host);
    }
}
