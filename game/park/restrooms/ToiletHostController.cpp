/*
 * Ties a counter to its rest room by searching up the object hierarchy.
 */
#include "game/park/restrooms/ToiletHostController.h"

#include "engine/scene/GameObject.h"
#include "game/park/restrooms/ToiletController.h"

SingleCustomerServicePoint* ToiletHostController::ServicePoint() const
{
    return GetGameObject().GetComponentInParent<ToiletController>(true);
}
